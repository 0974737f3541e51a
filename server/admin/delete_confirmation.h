#pragma once
// The question the screens ask before they delete records.
#include <QWidget>
#include <string>

namespace zt::admin {

// Asks "Bu Kayıt Silinecektir. Emin misiniz?" with the task dialog, the maker's web address
// `webAddress` in the footer. True only when "Evet" was pressed; "Hayır" and a close without a
// button (Escape) are no.
bool confirmDeletion(QWidget* owner, const std::string& webAddress);

}  // namespace zt::admin
