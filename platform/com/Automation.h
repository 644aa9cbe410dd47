#pragma once
// Late-bound automation objects (what the original reached through COM's IDispatch): a tree of
// objects whose members are put, read and called by name, created by a program identifier.
// Each creatable class is a server registered under its identifier; the server sees every
// access in order and answers reads and calls. Objects of one tree share their server.
//
// Creating an object of an identifier that no server answers raises ComError, as the system
// does for a component that is not installed. Members that were put and never answered by the
// server read back as they were put.

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace trelm::com {

class ComError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object;

// One access to a member: a put, a read or a call, with the object's path ("PadroesBoleto.
// PadroesBoletoEmail.SMTP") and the member's name.
struct Access {
    enum class Kind { Put, Get, Call };
    Kind kind = Kind::Put;
    QString path;    // path of the object, empty for the root
    QString member;
    QVariant value;  // the value put (Put), nothing for Get and Call
    QString fullName() const { return path.isEmpty() ? member : path + QLatin1Char('.') + member; }
};

// What a component does behind its objects.
class Server {
public:
    virtual ~Server() = default;
    // Every access, in the order the client makes them.
    virtual void accessed(const Access& access) { (void)access; }
    // The value of a member read by the client; the default gives what was put.
    virtual QVariant read(const Object& object, const QString& member);
    // A method call other than a collection's Add and Clear.
    virtual QVariant invoke(Object& object, const QString& method, const QVariantList& arguments);
};

class Object {
public:
    Object(std::shared_ptr<Server> server, QString path);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const QString& path() const { return path_; }
    Server& server() const { return *server_; }

    void put(const QString& member, const QVariant& value);
    QVariant get(const QString& member);
    QVariant call(const QString& method, const QVariantList& arguments = {});
    // A member that is itself an object (created on first use).
    Object& property(const QString& member);
    // A collection member: Add gives its new item, Clear empties it.
    Object& add(const QString& collection);
    void clear(const QString& collection);

    // The server's side: what was put, the items of a collection, the sub-objects.
    QVariant valueOf(const QString& member) const;
    bool has(const QString& member) const { return values_.count(member.toUpper()) > 0; }
    std::vector<Object*> items(const QString& collection) const;
    Object* child(const QString& member) const;

private:
    QString childPath(const QString& member) const;

    std::shared_ptr<Server> server_;
    QString path_;
    std::map<QString, QVariant> values_;
    std::map<QString, std::unique_ptr<Object>> children_;
    std::map<QString, std::vector<std::unique_ptr<Object>>> collections_;
};

// Makes a server of the class for one new object tree. `licence` carries what the real
// component reads from its licence file for the client (for the slip component: the bank).
using ServerFactory = std::function<std::shared_ptr<Server>(const QVariantMap& licence)>;

// Registers (or, with an empty factory, removes) the class of a program identifier; returns
// the factory it replaces. Identifiers are compared without regard to case.
ServerFactory registerClass(const QString& progId, ServerFactory factory);
// A new object of the class (the root of its tree).
std::unique_ptr<Object> createObject(const QString& progId, const QVariantMap& licence = {});

} // namespace trelm::com
