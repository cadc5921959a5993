#pragma once

#include <QObject>
#include <QString>

namespace platform::mvvm {

// An object that tells its observers which named property changed.
class ObservableObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void PropertyChanged(const QString& name);

protected:
    void RaisePropertyChanged(const QString& name) { emit PropertyChanged(name); }

    // Stores the value; raises the notice and returns true only when it differs.
    template <typename T> bool SetProperty(T& field, const T& value, const QString& name) {
        if (field == value)
            return false;
        field = value;
        RaisePropertyChanged(name);
        return true;
    }
};

} // namespace platform::mvvm
