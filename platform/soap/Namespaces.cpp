/*
 * Translates namespace keys to URIs and back. A fixed table, loaded once into one hash per
 * direction, is consulted first; keys and URIs it lacks go through a prefix rule limited to a few
 * known roots. Both directions share that root test, so a URI built by the rule gives back its own
 * key. They differ on failure: an unknown key throws, while an unknown URI gives an empty string.
 */
#include "platform/soap/Namespaces.h"

#include <QHash>

#include <stdexcept>

namespace trelm::soap {

namespace {

// Ends in a slash so that a CLR namespace can be appended as it stands.
constexpr const char* kDataContract = "http://schemas.datacontract.org/2004/07/";

struct Entrada {
    const char* chave;
    const char* uri; // a CLR namespace (made into a data-contract URI) or a whole URI
    bool clr;
};

// Published WCF values; the freight-card namespace is our own setting.
constexpr Entrada kNamespaces[] = {
    {"Arrays", "http://schemas.microsoft.com/2003/10/Serialization/Arrays", false},
    {"Message", "http://schemas.microsoft.com/Message", false},
    {"Service", "http://tempuri.org/", false},
    {"Pamcard", "urn:trelm:pamcard:transacional", false},
    {"urn:U_ZEZ", "urn:U_ZEZ", false},
    {"urn:U_ZEZ-ISDM", "urn:U_ZEZ-ISDM", false},
    {"urn:U_ZEZ-ISDMCep", "urn:U_ZEZ-ISDMCep", false},
    {"urn:ActionWebService", "urn:ActionWebService", false},
    {"Dominio.Enumeradores", "Dominio.Enumeradores", true},
    {"ZUR.WebService", "ZUR.WebService", true},
    {"ObjetosDeValor", "Dominio.ObjetosDeValor", true},
    // The risk-management service's data contracts (one CLR namespace each).
    {"ApisulLog.Integracao.Modelo", "ApisulLog.Integracao.Modelo", true},
    {"ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP", "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP", true},
    {"ApisulLog.Integracao.Modelo.Chamada", "ApisulLog.Integracao.Modelo.Chamada", true},
    {"ApisulLog.Modelo.Filtro.SMPPlanoViagem", "ApisulLog.Modelo.Filtro.SMPPlanoViagem", true},
    {"ApisulLog.Modelo.Retorno", "ApisulLog.Modelo.Retorno", true},
    {"ApisulLog.Integracao.Modelo.Retorno", "ApisulLog.Integracao.Modelo.Retorno", true},
    {"ApisulLog.Negocio.Integracao.Modelo.Retorno", "ApisulLog.Negocio.Integracao.Modelo.Retorno", true},
    // The trip-monitoring web service's target namespace: a name, not an address (the
    // endpoint is a setting of the sales parameters).
    {"SiviraFull", "http://sivirafull.com.br/sivirafull/Service.asmx", false},
};

// Both hashes are filled from the same rows. URIs must stay unique across the rows: insert
// replaces, so a repeated URI would answer with the later key only.
struct Tabelas {
    QHash<QString, QString> uri;
    QHash<QString, QString> chave;
    Tabelas()
    {
        for (const Entrada& e : kNamespaces) {
            // "ObjetosDeValor" becomes the data-contract prefix plus "Dominio.ObjetosDeValor",
            // while "Service" keeps its URI as written.
            const QString u = e.clr ? QLatin1String(kDataContract) + QLatin1String(e.uri) : QString::fromLatin1(e.uri);
            uri.insert(QLatin1String(e.chave), u);
            chave.insert(u, QLatin1String(e.chave));
        }
    }
};

const Tabelas& tabelas()
{
    // Built once, even when threads race for the first call, and only read afterwards, so lookups
    // need no lock.
    static const Tabelas t;
    return t;
}

// Every other key is a CLR namespace below Dominio.ObjetosDeValor with that prefix dropped.
bool chaveDeObjetosDeValor(const QString& key)
{
    static const char* const kRaizes[] = {"CTe", "MDFe", "Enumerador", "Rariridoza.", "WebService"};
    for (const char* r : kRaizes) {
        const QLatin1String raiz(r);
        // A root ending in a dot needs something after it; the others match alone or before a dot.
        // "CTe" and "CTe.X" pass, "CTeX" and a bare "Rariridoza." do not.
        if (raiz.endsWith(QLatin1Char('.')) ? key.startsWith(raiz) && key.size() > raiz.size()
                                            : (key == raiz || key.startsWith(raiz + QLatin1Char('.'))))
            return true;
    }
    return false;
}

} // namespace

QString namespaceUri(const QString& key)
{
    const auto it = tabelas().uri.constFind(key);
    if (it != tabelas().uri.constEnd())
        return *it;
    if (chaveDeObjetosDeValor(key))
        return QLatin1String(kDataContract) + QLatin1String("Dominio.ObjetosDeValor.") + key;
    throw std::invalid_argument("namespace desconhecido: " + key.toStdString());
}

QString namespaceKey(const QString& uri)
{
    const auto it = tabelas().chave.constFind(uri);
    if (it != tabelas().chave.constEnd())
        return *it;
    const QString prefixo = QLatin1String(kDataContract) + QLatin1String("Dominio.ObjetosDeValor.");
    // The root test keeps this from returning a key that namespaceUri would refuse.
    if (uri.startsWith(prefixo) && chaveDeObjetosDeValor(uri.mid(prefixo.size())))
        return uri.mid(prefixo.size());
    return {};
}

} // namespace trelm::soap
