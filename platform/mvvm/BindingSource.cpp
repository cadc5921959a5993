#include "platform/mvvm/BindingSource.h"

#include "platform/mvvm/ObservableObject.h"

namespace platform::mvvm {

void BindingSource::SetDataSource(ObservableObject* dataSource) {
    if (dataSource_ == dataSource)
        return;
    dataSource_ = dataSource;
    emit DataSourceChanged();
}

void BindingSource::Bind(QObject* context, const QString& propertyName, std::function<void()> update) {
    auto shared = std::make_shared<std::function<void()>>(std::move(update));
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto follow = [this, context, propertyName, shared, connection] {
        QObject::disconnect(*connection);
        if (!dataSource_)
            return;
        *connection = connect(dataSource_, &ObservableObject::PropertyChanged, context,
                              [propertyName, shared](const QString& name) {
                                  if (name == propertyName)
                                      (*shared)();
                              });
        (*shared)();
    };
    connect(this, &BindingSource::DataSourceChanged, context, follow);
    follow();
}

} // namespace platform::mvvm
