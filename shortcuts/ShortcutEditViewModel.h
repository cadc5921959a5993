#pragma once

#include "platform/mvvm/CommandViewModel.h"

#include <QIcon>
#include <QString>
#include <vector>

namespace shortcuts {

class Category;
class ShortcutItem;

// The view model of the key-edit dialog: the item being edited, with its name and shortcut text
// taken when it is set.
class ShortcutEditViewModel : public platform::mvvm::CommandViewModel {
    Q_OBJECT
public:
    using platform::mvvm::CommandViewModel::CommandViewModel;

    ShortcutItem* Item() const { return item_; }
    // A new item also sets Name and Command from it.
    void SetItem(ShortcutItem* item);

    const std::vector<Category*>& Sources() const { return sources_; }
    void SetSources(std::vector<Category*> sources);
    Category* SelectedSource() const { return selectedSource_; }
    void SetSelectedSource(Category* source) {
        SetProperty(selectedSource_, source, QStringLiteral("SelectedSource"));
    }
    QString Name() const { return name_; }
    void SetName(const QString& name) { SetProperty(name_, name, QStringLiteral("Name")); }
    QString Command() const { return command_; }
    void SetCommand(const QString& command) { SetProperty(command_, command, QStringLiteral("Command")); }
    QIcon Image() const { return image_; }
    void SetImage(const QIcon& image);

protected:
    std::vector<Category*> sources_;

private:
    ShortcutItem* item_ = nullptr;
    Category* selectedSource_ = nullptr;
    QString name_;
    QString command_;
    QIcon image_;
};

} // namespace shortcuts
