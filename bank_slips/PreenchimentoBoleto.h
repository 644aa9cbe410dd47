#pragma once
// How one row of the slip printing window's title query becomes a filled slip: every slip
// field, the rules of single banks, the instruction text with its placeholders and the eight
// instruction lines stored with the slip. Plain class: the window hands it the row, the
// parameter rows and the lookups it needs; tests hand it fixture rows.

#include "bank_slips/LinhaBoleto.h"
#include "bank_slips/gbCobranca.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace trelm::bank_slips {

// What the fill looks up per title (the window reads the database; tests give fixed answers).
// A lookup may throw: a placeholder it serves is then left as it was.
class FontesPreenchimento {
public:
    virtual ~FontesPreenchimento() = default;
    // Q_AgenciaBoleto for the account and the correspondent account.
    virtual LinhaBoleto agencia(const QVariant& conta, const QVariant& contaCorrespondente) = 0;
    // Q_Observacao_Banco: OBSERVACAO_BOLETO and GERAR_OBS_PADRAO_VARIAVEIS.
    virtual LinhaBoleto observacaoBanco(const QString& banco, const QVariant& conta) = 0;
    // The note number of the title's first relation to an outgoing note ("" when none).
    virtual QString numeroNota(double titulo) = 0;
    // The order number of the title's relation to a sales order ("" when none).
    virtual QString numeroPedido(double titulo) = 0;
    // The title's client and sales agent codes ("" when the title is not found).
    virtual QString codigoCliente(double titulo) = 0;
    virtual QString codigoAgente(double titulo) = 0;
};

struct ContextoPreenchimento {
    QString metodoFaturamento;  // the installation's invoicing profile ("METODO_A" ...)
    QString calculoMora;        // calculo_mora of the configuration
    int opcaoValor = 0;         // 0 value, 1 open value, 2 updated value
    QString numeroBoletoTitulo; // the nosso número of the title
    LinhaBoleto dadosCedente;   // Q_DadosCedente
    LinhaBoleto parametros;     // Q_Parametros (sales)
    std::optional<LinhaBoleto> parametrosFinanceiro; // Q_ParametrosFinanceiro, when it has a row
    // The hidden print button's run: fewer payee-code rules, other profile lines, no closing
    // lines, no stored lines.
    bool impressaoDireta = false;
    // Slips of outgoing notes (with impressaoDireta): a field no rule sets keeps the previous
    // slip's value within the run, the "METODO_B" protest line is printed, the abatement
    // placeholder always gives its sentence (empty at 0 or less) and only the note, order,
    // client, agent, abatement and fine placeholders are replaced; the abatement of the sales
    // parameters does not depend on the observation.
    bool notasSaida = false;
};

// What the fill leaves for the window besides the slip.
struct ResultadoPreenchimento {
    QString postoAgencia;        // V_PostoAgencia
    QString dadosAgenciaBoleto;  // V_DadosAgenciaBoleto
    QString observacaoBoleto;    // V_ObservacaoBoleto (the text as configured)
    int observacaoValorAbatimento = 0;
    int observacaoDiasProtesto = 0;
    QString localPagamento;      // the first 70 characters of the payment place
    QStringList linhasInstrucao; // the eight stored lines
};

class PreenchimentoBoleto {
public:
    PreenchimentoBoleto(const ContextoPreenchimento& contexto, FontesPreenchimento& fontes)
        : ctx_(contexto), fontes_(fontes)
    {
    }

    // Brings the slip back to the state of a new one and fills it from the row (without the
    // typed line, which LinhaDigitavel gives from the filled slip).
    ResultadoPreenchimento Preenche(const LinhaBoleto& linha, TgbTitulo& boleto);

    static QString LinhaDigitavel(TgbTitulo& boleto);

    // The observation text with its placeholders replaced, in their fixed order.
    QString SubstituiMarcadores(const QString& texto, const LinhaBoleto& linha, int gerarObsPadraoVariaveis,
                                ResultadoPreenchimento& resultado);
    // The eight stored lines from the observation text (sentences ending in ".") or, without
    // one, from the first eight instructions.
    static QStringList LinhasInstrucao(const QString& observacao, const QStringList& instrucoes);
    // The document number with the characters file names cannot hold replaced by "-".
    static QString NumeroDocumentoSeguro(const QString& numero);
    // The guarantor's number: its digits in at least 14 places, or 15 zeros without a digit.
    static QString FormataDocumentoAvalista(const QString& documento);
    // The portfolio printed on the slip.
    static QString Carteira(const LinhaBoleto& linha, int banco, const QString& metodoFaturamento);

private:
    // The interest a day the slip charges: MORA_DIARIA is the daily percent of the slip's value
    // under calculo_mora "METODO_C", the amount a day otherwise.
    double ValorMoraDiaria(const LinhaBoleto& linha) const;
    void Instrucoes(const LinhaBoleto& linha, TgbTitulo& boleto, int banco, ResultadoPreenchimento& r,
                    QString& observacaoSubstituida);

    ContextoPreenchimento ctx_;
    FontesPreenchimento& fontes_;
};

} // namespace trelm::bank_slips
