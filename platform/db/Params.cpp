#include "platform/db/Params.h"

namespace trelm::db {

const Param* Params::find(const QString& name) const
{
    for (const Param& p : items_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param* Params::find(const QString& name)
{
    return const_cast<Param*>(static_cast<const Params*>(this)->find(name));
}

Param& Params::slot(const QString& name)
{
    if (Param* p = find(name))
        return *p;
    items_.push_back(Param{name, {}, FieldType::Unknown, ParamDirection::In});
    return items_.back();
}

Params& Params::set(const QString& name, const QVariant& value, FieldType type)
{
    Param& p = slot(name);
    p.value = value;
    p.type = type;
    p.direction = ParamDirection::In;
    p.secret = false;
    return *this;
}

Params& Params::setNull(const QString& name, FieldType type) { return set(name, QVariant(), type); }

Params& Params::setOut(const QString& name, FieldType type)
{
    Param& p = slot(name);
    p.value = QVariant();
    p.type = type;
    p.direction = ParamDirection::Out;
    return *this;
}

Params& Params::setInOut(const QString& name, const QVariant& value, FieldType type)
{
    Param& p = slot(name);
    p.value = value;
    p.type = type;
    p.direction = ParamDirection::InOut;
    return *this;
}

Params& Params::setSecret(const QString& name, const QVariant& value, FieldType type)
{
    set(name, value, type);
    slot(name).secret = true;
    return *this;
}

QVariant Params::value(const QString& name) const
{
    const Param* p = find(name);
    return p ? p->value : QVariant();
}

} // namespace trelm::db
