#pragma once
// The XML namespaces of the service proxies, by key. A key names the namespace in every table
// of the proxies; the URI is what travels. WCF data-contract namespaces are the data-contract
// prefix followed by the CLR namespace.

#include <QString>

namespace trelm::soap {

// The URI of a namespace key ("ObjetosDeValor", "Arrays", "Service", "urn:U_ZEZ", ...).
// Throws std::invalid_argument for an unknown key.
QString namespaceUri(const QString& key);
// The key of a URI; empty when the URI is not one of ours.
QString namespaceKey(const QString& uri);

inline constexpr const char* kXsiUri = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsdUri = "http://www.w3.org/2001/XMLSchema";

} // namespace trelm::soap
