#pragma once
// Writing the NF-e text file of one or more invoices of a kind: the invoices requested under key
// 1 of TRELM.CLAUSULA_IN, the ids read under key 2, the records of each invoice, the file in the
// emitter's folder and one bookkeeping row per invoice written. The rows and the file go
// together: the rows are committed only once the file is complete, so a failed write leaves
// neither. The rows of each kind come from a FonteNFeTexto (its database form in
// ConsultasNFeTexto).

#include "edoc/ArquivoNFeTexto.h"

#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace trelm {
namespace db {
class Session;
}
}

namespace trelm::edoc {

// An invoice as the list of invoices not written shows it.
struct NotaSolicitada {
    QString sequencia, numero, serie, destinatario;
};

class FonteNFeTexto {
public:
    virtual ~FonteNFeTexto() = default;
    // The display data of a requested invoice; none when it does not exist.
    virtual std::optional<NotaSolicitada> exibicao(const QString& tpnf, double sequencia) = 0;
    // The header rows of the invoices under key 1, in the kind's order.
    virtual std::vector<LinhaNFe> cabecalhos(const QString& tpnf) = 0;
    virtual std::vector<LinhaNFe> itens(const QString& tpnf, const QString& sequencia) = 0;
    virtual std::vector<LinhaNFe> referencias(const QString& tpnf, const QString& sequencia) = 0;
    virtual QStringList infCpl(const QString& sequencia, const QString& empresa, const QString& tpnf) = 0;
    // "FE" only: the producer invoices' total and the settlement's payment forms.
    virtual QString totalNFP(const LinhaNFe& cabecalho) = 0;
    virtual QStringList npr(const QString& idAcerto) = 0;
    virtual std::vector<LinhaNFe> titulos(const QString& sequencia, const QString& nfat) = 0;
    // After each invoice read (a customer return records its substitute taxpayer registration).
    virtual void depoisDaNota(const QString& tpnf, const LinhaNFe& cabecalho)
    {
        (void)tpnf;
        (void)cabecalho;
    }
};

// The working company's emitter settings.
struct ParametrosEmissor {
    QString pasta;
    int ambiente = 2;          // 1 production, 2 homologation
    QString ip, porta;         // the database-reading emitter's page
    int tipoEmissor = 0;       // 1 database, 2 text file, other: collect only
    int imprimeConferencia = 0;
    static ParametrosEmissor daEmpresa(db::Session& s, const QVariant& empresa);
};

struct ResultadoArquivoNFe {
    int lidas = 0;                          // header rows returned
    int escritas = 0;                       // invoices written to the file
    QString arquivo;                        // full path of the file written, empty when none
    QString nome;                           // its name
    std::vector<NotaSolicitada> naoEscritas; // mode 2: requested and not written
    QStringList motivos;                    // why invoices read were not written
};

// A failure with its step's prefix (the text the caller shows).
class ErroArquivoNFe : public std::runtime_error {
public:
    explicit ErroArquivoNFe(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

class GeradorArquivoNFe {
public:
    GeradorArquivoNFe(db::Session& sessao, FonteNFeTexto& fonte);

    // Runs after each invoice read (the window's gauge).
    std::function<void()> aCadaNota;
    // The moment that names the file (the server's clock by default).
    std::function<QDateTime()> agora;
    QString usuario; // the session user by default

    ResultadoArquivoNFe gera(const std::vector<double>& nronf, const QString& tpnf, double nfini,
                             const ParametrosEmissor& parametros);

private:
    void gravaArquivo(const QString& caminho, const QByteArray& conteudo,
                      const std::vector<std::pair<QString, QString>>& controle, bool entrada);

    db::Session& sessao_;
    FonteNFeTexto& fonte_;
};

// Whether a kind's invoices are incoming ones (bookkeeping in ARQUIVO_TEXTO_NFE_ENTRADA).
bool tipoEntrada(const QString& tpnf);

} // namespace trelm::edoc
