/*
 * Keeps a tree of named objects in memory and reports puts, gets, calls and collection changes to
 * the one server the tree shares. createObject() finds the factory by identifier, makes the server
 * and the root; property() and add() grow the tree below it. Member names are stored in upper
 * case, so lookups ignore case, while paths keep the caller's spelling.
 */
#include "platform/com/Automation.h"

#include <QHash>

namespace trelm::com {

namespace {

QHash<QString, ServerFactory>& classes()
{
    static QHash<QString, ServerFactory> c;
    return c;
}

} // namespace

QVariant Server::read(const Object& object, const QString& member)
{
    return object.valueOf(member);
}

// The default server knows no methods, so a component that accepts calls must override this.
QVariant Server::invoke(Object& object, const QString& method, const QVariantList& /*arguments*/)
{
    const QString nome = object.path().isEmpty() ? method : object.path() + QLatin1Char('.') + method;
    throw ComError(QStringLiteral("O objeto não aceita o método %1.").arg(nome).toStdString());
}

Object::Object(std::shared_ptr<Server> server, QString path)
    : server_(std::move(server)), path_(std::move(path))
{
}

QString Object::childPath(const QString& member) const
{
    return path_.isEmpty() ? member : path_ + QLatin1Char('.') + member;
}

void Object::put(const QString& member, const QVariant& value)
{
    // The server hears of the put before the value is stored: valueOf() still gives the old value
    // at that moment, and an exception thrown there leaves the member unchanged.
    server_->accessed({Access::Kind::Put, path_, member, value});
    values_[member.toUpper()] = value;
}

QVariant Object::get(const QString& member)
{
    server_->accessed({Access::Kind::Get, path_, member, {}});
    return server_->read(*this, member);
}

QVariant Object::call(const QString& method, const QVariantList& arguments)
{
    server_->accessed({Access::Kind::Call, path_, method, {}});
    return server_->invoke(*this, method, arguments);
}

// Reaching a sub-object is not reported to the server. The reference stays good as long as this
// object lives, because children are never removed.
Object& Object::property(const QString& member)
{
    auto& filho = children_[member.toUpper()];
    if (!filho)
        filho = std::make_unique<Object>(server_, childPath(member));
    return *filho;
}

Object& Object::add(const QString& collection)
{
    server_->accessed({Access::Kind::Call, childPath(collection), QStringLiteral("Add"), {}});
    auto& itens = collections_[collection.toUpper()];
    // The index is the size before the push: the first item of Itens under path A is "A.Itens[0]".
    itens.push_back(std::make_unique<Object>(server_, childPath(collection) + QStringLiteral("[%1]").arg(itens.size())));
    return *itens.back();
}

void Object::clear(const QString& collection)
{
    // Clearing frees the items, so references that add() returned must not be used afterwards.
    server_->accessed({Access::Kind::Call, childPath(collection), QStringLiteral("Clear"), {}});
    collections_[collection.toUpper()].clear();
}

QVariant Object::valueOf(const QString& member) const
{
    const auto it = values_.find(member.toUpper());
    return it == values_.end() ? QVariant() : it->second;
}

std::vector<Object*> Object::items(const QString& collection) const
{
    std::vector<Object*> r;
    const auto it = collections_.find(collection.toUpper());
    if (it != collections_.end())
        for (const auto& item : it->second)
            r.push_back(item.get());
    return r;
}

// Unlike property(), this does not create the object when it is absent.
Object* Object::child(const QString& member) const
{
    const auto it = children_.find(member.toUpper());
    return it == children_.end() ? nullptr : it->second.get();
}

ServerFactory registerClass(const QString& progId, ServerFactory factory)
{
    const QString chave = progId.toUpper();
    ServerFactory anterior = classes().value(chave);
    if (factory)
        classes().insert(chave, std::move(factory));
    else
        classes().remove(chave);
    return anterior;
}

std::unique_ptr<Object> createObject(const QString& progId, const QVariantMap& licence)
{
    const ServerFactory fabrica = classes().value(progId.toUpper());
    if (!fabrica)
        throw ComError(QStringLiteral("Classe não registrada (%1).").arg(progId).toStdString());
    return std::make_unique<Object>(fabrica(licence), QString());
}

} // namespace trelm::com
