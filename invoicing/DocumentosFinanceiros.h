#pragma once
// The financial documents printed for the instalments of a settlement (promissory note, rural
// promissory note, receipt): what each printed copy says, worked out without any widget, and the
// reading of the instalments, the issuing company and the rural note's second model from the
// database. The layouts are in RelatorioDocumentosFinanceiros; the windows only gather choices.

#include <QDate>
#include <QImage>
#include <QString>
#include <QVariant>

#include <vector>

namespace trelm::invoicing {

// --- texts ---------------------------------------------------------------------------------

// The day of the month in words ("Um" .. "Trinta e Um"; Spanish "Uno" .. "Treinta y uno");
// empty outside 1..31.
QString DiaExtenso(int dia, bool espanhol = false);
// The month's name in Portuguese or Spanish ("Março", "Marzo").
QString NomeMesDocumento(int mes, bool espanhol);
// "05 de Março de 2026" (the day as two digits).
QString DataPorExtenso(const QDate& data, bool espanhol);
// "Março de 2026".
QString MesAnoPorExtenso(const QDate& data, bool espanhol);
// "05/MAR/2026": the short due date of the contract texts.
QString DataMesAbreviado(const QDate& data);
// "Cinco dia(s) do mes de Março de 2026" (" dia(s) del mes de " in Spanish).
QString VencimentoDocumento(const QDate& vencimento, bool espanhol);
// The head count in words as the database writes it for an amount, lower case, without the
// currency words, trimmed ("quarenta e dois").
QString CabecasPorExtenso(const QString& extensoDoBanco);
// An amount with thousands separators and two decimals ("1.234,50"; "-" for negatives).
QString Dinheiro(double valor);

// The kind of invoice the receipt names: "NFF" without electronic invoices (or in their test
// environment), else "NFe".
QString EspecieDocumentoRecibo(int utilizaNfe, int tipoAmbiente);

// The reference text of a receipt's copy (1 or 2). `quantidade` is the settlement's number of
// instalments, `liquido` its net value, `valorNota` the invoice's products total and
// `acumulado` the running sum of the instalments placed on receipts so far, this one included.
// A single instalment that matches neither total still says "total" (nothing else fits it).
QString ReferenciaRecibo(int copia, int quantidade, double liquido, double valorNota, double acumulado,
                         const QString& especie, const QString& nota, const QDate& emissaoNota, bool paraguai);

// --- the data of the printouts -------------------------------------------------------------

enum class Documento { NotaPromissoria, NotaPromissoriaRural, Recibo };

struct EmpresaDocumento {
    QVariant codigo;
    QString razaoSocial, uf, filial, endereco, cidade, fone, cgc, inscricao;
    QString cidadeUf() const { return cidade + QStringLiteral(" - ") + uf; }
};

struct EmitenteDocumento {
    QString nome, cpfCnpj, endereco;
};

// The rural note's second model: one payable with its company, supplier and contract values.
struct ReciboNpr {
    EmpresaDocumento empresa;
    QDate emissao, vencimento;
    double valor = 0;
    QString valorExtenso;
    QString fornecedor, cpfCnpj, rgInscricao;
    QString banco, agencia, conta;
    QString observacaoNpr;
    QString vencimentoContrato;
    double valorVencimentos = 0;
    QString valorContratoExtenso;
};

struct ParcelaDocumento {
    QVariant idAcertoFormaPagamento, sequencialTituloPagar;
    QDate vencimento;
    double valor = 0;
    QString sifrao = QStringLiteral("R$");
    QString valorExtenso;      // in Portuguese (real, reais), in capitals, without parentheses
    QString valorTotalExtenso; // in Spanish with the invoice's currency (Paraguay), in capitals
    QString nome, rgInscricao, uf, cidade, endereco, cpfCnpj;
    QString notaEntrada;       // the invoice number without decimals
    QDate emissao;             // the payable's issue date ("Emissão")
    double valorNota = 0;
    QDate emissaoNota;
    double cabecas = 0;
    QString cabecasExtenso;
    double valorLiquido = 0;
    QString observacaoNpr;
    QString notaEntradaContrato, vencimentoContrato;
    // The receipt's reference texts of both copies (set when the receipt is prepared).
    QString referencia1, referencia2;
    // The payable of the rural note's second model.
    ReciboNpr recibo;
};

struct DocumentosFinanceiros {
    Documento documento = Documento::NotaPromissoria;
    bool espanhol = false;          // Paraguay: Spanish texts and the head company's data
    bool modelo2 = false;           // the rural note's second model
    bool contrato = false;          // with the contract page (second model only)
    bool chave = true;              // the payable's key on the second copy (rural note, receipt)
    QString grupoEspecie;           // the species group of the order ("BOVINOS")
    QImage logotipo;
    EmpresaDocumento empresa;
    EmitenteDocumento emitente;
    std::vector<ParcelaDocumento> parcelas;
};

// Fills the receipt's reference texts from a running sum starting at zero, so every printout of
// the same settlement says the same whatever was printed before.
void PreparaRecibos(std::vector<ParcelaDocumento>& parcelas, int quantidade, const QString& especie, bool paraguai);

// The same for a settlement without producer invoice: both copies name the settlement and the
// instalment's due date ("parcial do total líquido do Acerto 210 de 05/03/2026").
void PreparaRecibosAcertoReal(std::vector<ParcelaDocumento>& parcelas, int quantidade, const QVariant& idAcerto);

// --- reading -------------------------------------------------------------------------------

// The country configured for the company (codigo_pais_empresa); 5860 is Paraguay.
inline constexpr int kPaisParaguai = 5860;
bool EmpresaDoParaguai();

// The reads below are shared by the printouts of several windows: `tag` is the statement tag
// of the window that runs them (none by default).
// The issuing company: the company itself or, for Paraguay, the company that has it among its
// branches.
EmpresaDocumento LeEmpresaDocumento(const QVariant& empresa, bool paraguai, const QString& tag = QString());
// The settlement's "C" instalments that belong to its invoices and have their payable, newest
// first.
std::vector<ParcelaDocumento> LeParcelasAcerto(const QVariant& idAcerto, bool espanhol);
// The settlement's instalments of situation "R", the rancher being the order's owner.
std::vector<ParcelaDocumento> LeParcelasAcertoReal(const QVariant& idAcerto);
// The settlement's instalments of situation "R", once for each of its invoices other than "C",
// newest first: the promissory notes of a recalculated settlement.
std::vector<ParcelaDocumento> LeParcelasRecalculo(const QVariant& idAcerto);
// The second model's data of one payable.
ReciboNpr LeReciboNpr(const QVariant& sequencialTituloPagar);
// How many payment lines the settlement has, in any situation.
int ContaParcelas(const QVariant& idAcerto, const QString& tag = QString());
// The largest description of the species groups of the order's items.
QString GrupoEspecieOrdem(const QVariant& ordemCompra);
// The issuer of a promissory note when the entity of that code is related to type 7.
bool LeEmitente(const QVariant& codigoEntidade, EmitenteDocumento& emitente, const QString& tag = QString());
// The configured default issuer of promissory notes (0 when none).
double EmitentePadrao(const QString& tag = QString());
// The amount in words of the database, in capitals (Spanish with the currency index).
QString ValorPorExtenso(double valor, bool espanhol = false, const QVariant& indice = 1);

} // namespace trelm::invoicing
