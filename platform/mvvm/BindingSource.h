#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace platform::mvvm {

class ObservableObject;

// Points at a form's live view model, so bindings and command references made while the form
// lays itself out follow whichever view model is attached later.
class BindingSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    ObservableObject* DataSource() const { return dataSource_; }
    void SetDataSource(ObservableObject* dataSource);

    // One-way binding: runs update now (when a data source is set), whenever the data source
    // announces the property and whenever another data source is set. Ends with the context.
    void Bind(QObject* context, const QString& propertyName, std::function<void()> update);

signals:
    void DataSourceChanged();

private:
    QPointer<ObservableObject> dataSource_;
};

} // namespace platform::mvvm
