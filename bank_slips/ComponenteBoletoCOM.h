#pragma once
// The COM slip component of this platform: the class "CobreBemX.ContaCorrente" answered by the
// module's own slip engine. It takes the account, the defaults and the documents as the
// component does and, when asked to print without preview, prints one slip per document on the
// default printer. The bank comes with the object's licence ("Banco").

#include "platform/com/Automation.h"

#include <memory>

namespace trelm {
class TgbTitulo;
}

namespace trelm::bank_slips {

class ComponenteBoletoCOM : public com::Server {
public:
    explicit ComponenteBoletoCOM(QString banco) : banco_(std::move(banco)) {}

    // The nosso-número mask of the account: eleven digits.
    QVariant read(const com::Object& objeto, const QString& membro) override;
    QVariant invoke(com::Object& objeto, const QString& metodo, const QVariantList& argumentos) override;

    // The slip of one document of the account (what ImprimeBoletosSemPreview prints).
    void PreencheTitulo(const com::Object& conta, const com::Object& documento, TgbTitulo& titulo) const;

private:
    QString banco_;
};

// Registers the class under its program identifier.
void RegistraComponenteBoletoCOM();

} // namespace trelm::bank_slips
