#pragma once

#include "bank_slips/gbCobranca.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace trelm {

// The component that exchanges files with a bank: it writes its slips as a remittance file
// through the bank module of the first slip, reads a return file into slips through the bank
// module named inside the file, and reports the file's data and its slips as text. The file
// layouts belong to the bank modules.
class TgbCobranca : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString NomeArquivo MEMBER NomeArquivo)
    Q_PROPERTY(int NumeroArquivo MEMBER NumeroArquivo)
    Q_PROPERTY(QDateTime DataArquivo MEMBER DataArquivo)
    Q_PROPERTY(int LayoutArquivo READ layoutArquivoNumero WRITE setLayoutArquivoNumero)
    Q_PROPERTY(int TipoMovimento READ tipoMovimentoNumero WRITE setTipoMovimentoNumero)

public:
    explicit TgbCobranca(QObject* AOwner = nullptr);
    ~TgbCobranca() override;

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    // The slips of the file; the component owns the list, the list owns its slips.
    TgbTituloList& Titulos() const { return *titulos_; }
    // Replaces the list; the one held before is freed.
    void setTitulos(std::unique_ptr<TgbTituloList> titulos);

    // Builds the remittance through the module of the first slip's bank and saves it to
    // NomeArquivo when the module answers true (single-byte text, every line ended by CR LF).
    bool GerarRemessa();
    // Reads NomeArquivo, tells its layout and bank from the first line and lets the bank's
    // module fill Titulos; false for a file of two lines or fewer.
    bool LerRetorno();
    // The report of the file data and the slips, built anew on every call.
    QStringList Relatorio() const { return GerarRelatorio(); }
    QStringList GerarRelatorio() const;

private:
    int layoutArquivoNumero() const { return LayoutArquivo; }
    void setLayoutArquivoNumero(int v) { LayoutArquivo = TLayoutArquivo(v); }
    int tipoMovimentoNumero() const { return TipoMovimento; }
    void setTipoMovimentoNumero(int v) { TipoMovimento = TTipoMovimento(v); }

    std::unique_ptr<TgbTituloList> titulos_;
};

namespace bank_slips {
// The text of an occurrence in the report.
QString TextoOcorrencia(TTipoOcorrencia ocorrencia);
} // namespace bank_slips

} // namespace trelm
