#pragma once
// The NF-e text file for an outside emitter program: the pipe-delimited records of one invoice
// built from its query rows (values already formatted by the queries), the file name, and the
// file content (lines ended by a carriage return alone, in the Windows-1252 code page the emitter
// reads). Pure text work; the queries and the writing are in GeradorArquivoNFe.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace trelm::edoc {

// One query row: column name (any case) to its text. A column the row lacks is written empty.
class LinhaNFe {
public:
    LinhaNFe() = default;
    LinhaNFe(std::initializer_list<std::pair<QString, QString>> valores);
    void set(const QString& coluna, const QString& valor) { valores_.insert(coluna.toLower(), valor); }
    QString operator[](const QString& coluna) const { return valores_.value(coluna.toLower()); }
    bool contains(const QString& coluna) const { return valores_.contains(coluna.toLower()); }

private:
    QHash<QString, QString> valores_;
};

// What the records of one invoice are made of.
struct NotaTexto {
    LinhaNFe cabecalho;
    std::vector<LinhaNFe> itens;
    std::vector<LinhaNFe> referencias; // kinds "A", "DE", "DS"
    std::vector<LinhaNFe> titulos;     // kinds "F", "A"
    QString numero;                    // the invoice number written in B
    QString complemento;               // the complementary text appended to infCpl
};

// The records of one invoice with accents folded, or nothing when an item carries an ICMS, PIS
// or COFINS situation the layout has no record for (the invoice is then not written, and
// `motivo` says which).
struct RegistrosNota {
    bool escrita = false;
    QString texto;
    QString motivo;
};
RegistrosNota registrosNota(const NotaTexto& nota, const QString& tpnf);

// The caption that introduces the referenced invoices in the complementary text, with their
// remarks for kinds "DS" and "A"; empty when none applies.
QString legendaReferencias(const QString& tpnf, const std::vector<LinhaNFe>& referencias);
// The complementary text cut to the layout's 4344 characters.
QString cortaComplemento(const QString& texto);

// "NFe_" + lowest + "-" + highest + "_" + user + "_" + DDMMYYYYHHMMSS + mark + ".txt", where the
// mark is "(Romaneio_" + loading + ")" when a loading is given; characters a file name cannot
// hold are removed from the user and the mark.
QString nomeArquivoNFe(qint64 menor, qint64 maior, const QString& usuario, const QDateTime& quando,
                       const QString& romaneio);
// The file: "NOTA FISCAL|<count>|" and the invoice texts, in Windows-1252.
QByteArray conteudoArquivoNFe(const QStringList& textosNotas);
// The bookkeeping text of one invoice ("NOTA FISCAL|1|" and its records).
QString registroControleNFe(const QString& textoNota);

} // namespace trelm::edoc
