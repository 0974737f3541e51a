#pragma once
// The question the screens ask before they delete records.
#include <QWidget>
#include <exception>
#include <functional>
#include <string>

namespace zt::admin {

// Asks "Bu Kayıt Silinecektir. Emin misiniz?" with the task dialog, the maker's web address
// `webAddress` in the footer. True only when "Evet" was pressed; "Hayır" and a close without a
// button (Escape) are no.
bool confirmDeletion(QWidget* owner, const std::string& webAddress);

// Asks as confirmDeletion and on "Evet" runs `remove`; its failure goes to `failed`. True only
// when the record was deleted.
bool confirmAndDelete(QWidget* owner, const std::string& webAddress,
                      const std::function<void()>& remove,
                      const std::function<void(const std::exception&)>& failed);

}  // namespace zt::admin
