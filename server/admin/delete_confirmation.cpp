/*
 * Shows a yes/no task dialog before a deletion. confirmAndDelete then runs the deletion and passes
 * any std::exception from it to the caller's failure handler.
 */
#include "server/admin/delete_confirmation.h"

#include "server/admin/task_dialog.h"

namespace zt::admin {

bool confirmDeletion(QWidget* owner, const std::string& webAddress) {
  TZTTaskDialog dialog(owner);
  dialog.Inst = QStringLiteral("Danışma");
  dialog.Remark = QStringLiteral("Kayıt Silme Onayı");
  dialog.Content = QStringLiteral("Bu Kayıt Silinecektir.\nEmin misiniz?\n\r");
  dialog.Footer = QStringLiteral("Daha Fazla Bilgi için ") + QString::fromStdString(webAddress);
  dialog.Buttons = QStringLiteral("Evet\nHayır");
  // Only a result of 0, the first button, "Evet", counts as yes.
  return dialog.Execute() == 0;
}

bool confirmAndDelete(QWidget* owner, const std::string& webAddress,
                      const std::function<void()>& remove,
                      const std::function<void(const std::exception&)>& failed) {
  if (!confirmDeletion(owner, webAddress)) return false;
  // Only exceptions derived from std::exception are caught here; any others propagate to the
  // caller.
  try {
    remove();
    return true;
  } catch (const std::exception& error) {
    failed(error);
    return false;
  }
}

}  // namespace zt::admin
