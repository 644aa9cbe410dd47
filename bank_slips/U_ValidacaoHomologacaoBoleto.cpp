/*
 * Decides, for one slip title, whether its settings are still awaiting approval or must match an
 * approved set. ValidarHomologacaoBoleto drives the check: it loads the approval row of the
 * title's species and account into the shared record atual, joins the settings into one text key,
 * then either saves that key enciphered or deciphers the stored one and compares part by part.
 * Differences go to a divergence table that a caller queries afterwards through
 * ContarDivergenciasHomologacao. The saving and inserting steps take their ids from atual, so they
 * depend on it having been loaded first. The layout table kPartes fixes both the order of the key
 * and the label of each position.
 */
#include "bank_slips/U_ValidacaoHomologacaoBoleto.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>

namespace trelm::bank_slips {

namespace {

// State shared by the functions of this unit, with no lock, so two checks must not overlap.
// CarregarHomologacao fills it, ValidarHomologacaoBoleto completes it with the title's number and
// a default version, and it is reset when the check ends.
THomologacaoBoleto atual;

// The parts of the key: a column of the title query, of one of the parameter rows, or one of
// the window's texts.
enum class Fonte { Titulo, Financeiro, Vendas, Observacao, Posto, Agencia };
// One position of the key: where its value comes from and the label it is reported under.
struct Parte {
    // UTF-8 text, because labels carry accents; it ends up in CAMPO_ALTERADO of a divergence row.
    const char* rotulo;
    Fonte fonte;
    // Column looked up in the row that fonte selects; left empty for Observacao, Posto and
    // Agencia, whose values are passed in as ready texts.
    const char* coluna;
};

// The order is part of the stored data: approved keys hold bare values without names, so swapping
// two rows would report false divergences against keys already saved, and adding one would change
// the part count. The six Agencia rows must stay adjacent and in the order of the joined text,
// which is inserted at the first of them. "Conta Correspondente" labels two positions, the 45th
// and the 51st, so the label alone does not tell which one diverged.
const Parte kPartes[] = {
    {"Número Documento", Fonte::Titulo, "NUMERO_DOCUMENTO_BOLETO"},
    {"Impressão Vencimento", Fonte::Titulo, "IMPRESSAO_VENCIMENTO_FAT"},
    {"Complemento Cedente", Fonte::Titulo, "COMPLEMENTO_CEDENTE"},
    {"Valor Mínimo Boleto", Fonte::Titulo, "VALOR_MINIMO_BOLETO"},
    {"Não Imprimir/Enviar Boleto no Faturamento", Fonte::Titulo, "NAO_EMITE_BOLETO_FATURAMENTO"},
    {"Taxa Adicional", Fonte::Titulo, "TAXA_ADICIONAL"},
    {"Mora Diária", Fonte::Titulo, "PERCENTUAL_MORA_DIARIA"},
    {"Local Pagamento", Fonte::Titulo, "LOCAL_PAGAMENTO"},
    {"Carteira", Fonte::Titulo, "CARTEIRA"},
    {"Carteira Boleto", Fonte::Titulo, "CARTEIRA_IMPRESSAO"},
    {"Espécie Boleto", Fonte::Titulo, "ESPECIE_BOLETO"},
    {"Nome Cedente", Fonte::Titulo, "NOME_CEDENTE"},
    {"Imprime Endereço Cedente", Fonte::Titulo, "IMPRIME_ENDERECO_CEDENTE"},
    {"Endereço Cedente", Fonte::Titulo, "ENDERECO_CEDENTE"},
    {"Imprime Sacador Avalista", Fonte::Titulo, "IMPRIME_SACADOR_AVALISTA"},
    {"Uso Banco", Fonte::Titulo, "USO_BANCO_COBRANCA"},
    {"Imprime Dígito Verificador", Fonte::Titulo, "IMPRIME_DIGITO_VERIFICADOR"},
    {"Seguir Regra Padrão para o Nosso Número", Fonte::Titulo, "NOSSO_NUMERO_REGRA_PADRAO"},
    {"Aceite", Fonte::Titulo, "ACEITE_COBRANCA"},
    {"Código Cedente Formatado", Fonte::Titulo, "CODIGO_CEDENTE_FORMATADO"},
    {"Código Cedente", Fonte::Titulo, "CODIGO_CEDENTE"},
    {"Dígito Cedente", Fonte::Titulo, "DIGITO_CEDENTE"},
    {"Código Empresa Banco", Fonte::Titulo, "CODIGO_EMPRESA_BANCO"},
    {"Identificação Empresa", Fonte::Titulo, "IDENTIFICACAO_EMPRESA_COBRANCA"},
    {"Sequencial Conta Corrente Default", Fonte::Titulo, "SEQ_CONTA_CORRENTE_DEFAULT"},
    {"Conta Corrente Default", Fonte::Titulo, "CONTA_CORRENTE_DEFAULT"},
    {"Dígito Conta Corrente Default", Fonte::Titulo, "DIGITO_CONTA_CORRENTE_DEFAULT"},
    {"Tipo Conta", Fonte::Titulo, "TIPO_CONTA"},
    {"Multa", Fonte::Titulo, "MULTA"},
    {"Tipo Identificador Boleto", Fonte::Titulo, "TIPO_IDENTIFICADOR_BOLETO"},
    {"Cobrança Registrada", Fonte::Titulo, "COBRANCA_REGISTRADA"},
    {"Tipo Cobrança", Fonte::Titulo, "TIPO_COBRANCA_CARTEIRA"},
    {"CIP", Fonte::Titulo, "CIP"},
    {"Responsabilidade Boleto", Fonte::Titulo, "BOLETO_RESPONSABILIDADE"},
    {"Dias Protesto", Fonte::Titulo, "DIAS_PROTESTO"},
    {"Convênio Pagamento", Fonte::Titulo, "CODIGO_CONVENIO_PAGAMENTO"},
    {"Imprime Linha Digitável no Recibo do Pagador", Fonte::Titulo, "LINHA_DIGITAVEL_RECIB_PAGADOR"},
    {"Operação DAYCOVAL", Fonte::Titulo, "OPERACAO_DAYCOVAL"},
    {"Código Cedente DAYCOVAL", Fonte::Titulo, "CODIGO_CEDENTE_DAYCOVAL"},
    {"Dígito Cedente DAYCOVAL", Fonte::Titulo, "DIGITO_CEDENTE_DAYCOVAL"},
    {"Nome Beneficiário", Fonte::Titulo, "NOME_BENEFICIARIO"},
    {"Imprime Comprovante Entrega", Fonte::Financeiro, "IMPRIME_COMPROVANTE_ENTREGA"},
    {"Observação", Fonte::Observacao, ""},
    {"Posto Agência", Fonte::Posto, ""},
    {"Conta Correspondente", Fonte::Titulo, "SEQ_CONTA_CORRESPONDENTE"},
    {"Banco Correspondente", Fonte::Titulo, "BANCO_CORRESPONDENTE"},
    {"Agencia Default", Fonte::Agencia, ""},
    {"Dígito Agência Default", Fonte::Agencia, ""},
    {"Agência Correspondente", Fonte::Agencia, ""},
    {"Dígito Agência Correspondente", Fonte::Agencia, ""},
    {"Conta Correspondente", Fonte::Agencia, ""},
    {"Dígito Conta Correspondente", Fonte::Agencia, ""},
    {"Desconto Abatimento Boleto", Fonte::Vendas, "DESCONTO_ABATIMENTO_BOLETO"},
    {"Início Faixa", Fonte::Titulo, "NOSSO_NUMERO_INI"},
    {"Fim Faixa", Fonte::Titulo, "NOSSO_NUMERO_FIM"},
    {"Prefixo/Código Convenio", Fonte::Titulo, "PREFIXO_BOLETO"},
    {"Quantidade para Aviso", Fonte::Titulo, "QUANTIDADE_RESTA_MSG"},
    {"Exibir Aviso de Término da Faixa", Fonte::Titulo, "FLAG_MENSAGEM"},
};
// Stops the build when a row is added or removed, a reminder that keys already stored have 58
// parts and would then differ in count.
static_assert(sizeof(kPartes) / sizeof(kPartes[0]) == 58);

// Turns a joined key back into its parts, the reverse of the join in MontarChaveHomologacao.
QStringList partesDe(const QString& chave)
{
    // No key means no parts: the list has size 0, which CompararChavesHomologacao reports as a
    // change in count when the other key has parts.
    if (chave.isEmpty())
        return {};
    return QuebraLinhas(chave, QStringLiteral("|"));
}

} // namespace

// Gives a reference to the shared record, not a snapshot, so what the caller sees changes with the
// next load or reset.
const THomologacaoBoleto& HomologacaoAtual() { return atual; }

// Element i labels part i of a split key, as both follow kPartes. CompararChavesHomologacao relies
// on that match.
const QStringList& RotulosChaveHomologacao()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList rotulos = [] {
        QStringList r;
        for (const Parte& p : kPartes)
            r << QString::fromUtf8(p.rotulo);
        return r;
    }();
    return rotulos;
}

// Walks kPartes in order and takes each value from the row or text its fonte names, then joins
// them with "|". Of the 58 rows, 52 add one element each and the six agency rows add a single one,
// giving 53 elements and 52 separators. The five separators already inside dadosAgencia bring the
// total to 57, that is 58 parts. dadosAgencia must therefore keep its separators even where a part
// is blank, or the later parts move away from their labels.
QString MontarChaveHomologacao(const LinhaBoleto& titulo, const LinhaBoleto& financeiro, const LinhaBoleto& vendas,
                               const QString& observacao, const QString& postoAgencia, const QString& dadosAgencia)
{
    QStringList partes;
    // Set once the joined agency text has been added, so that the other five Agencia rows add
    // nothing.
    bool agencia = false;
    for (const Parte& p : kPartes) {
        // Column names are plain ASCII, unlike the labels, so Latin-1 conversion is enough.
        const QString coluna = QString::fromLatin1(p.coluna);
        switch (p.fonte) {
        case Fonte::Titulo: partes << titulo.texto(coluna); break;
        case Fonte::Financeiro: partes << financeiro.texto(coluna); break;
        case Fonte::Vendas: partes << vendas.texto(coluna); break;
        case Fonte::Observacao: partes << observacao; break;
        case Fonte::Posto: partes << postoAgencia; break;
        case Fonte::Agencia:
            // the six agency parts come already joined
            if (!agencia)
                partes << dadosAgencia;
            agencia = true;
            break;
        }
    }
    return partes.join(u'|');
}

// Assigning a new record puts every field back to its default; the id becomes 0, which
// ValidarHomologacaoBoleto reads as "no approval row".
void LimparHomologacao() { atual = THomologacaoBoleto{}; }

// Reads the approval row of one species and account pair into atual and returns a reference to it.
// Sequencial_titulo_receber and Descricao_conta are not in the query and stay at their defaults.
const THomologacaoBoleto& CarregarHomologacao(const QVariant& especieCobranca, const QVariant& conta)
{
    // Resetting before the query keeps the values of an earlier pair from surviving when no row is
    // found or the query throws.
    LimparHomologacao();
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO, "
                       "       VERSAO_CHAVE_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE "
                       "  FROM TRELM_FIN.HOMOLOGACAO_BOLETO "
                       " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA "
                       "   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"),
        db::Params()
            .set(QStringLiteral("ID_ESPECIE_COBRANCA"), especieCobranca, db::FieldType::Float)
            .set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta, db::FieldType::Float),
        QStringLiteral("CarregarHomologacao"));
    // The record is empty at this point, so the caller recognises a missing row by its id of 0.
    if (r.rowCount() == 0)
        return atual;
    const LinhaBoleto l = LinhaBoleto::daConsulta(r);
    atual.Id_homologacao_boleto = l.numero(QStringLiteral("ID_HOMOLOGACAO_BOLETO"));
    // A NULL column is kept as a null QVariant, the form GravarChaveHomologacao tests to recognise
    // a pair that has not yet been given a status.
    atual.Homologado = l.nulo(QStringLiteral("HOMOLOGADO")) ? QVariant() : QVariant(l.texto(QStringLiteral("HOMOLOGADO")));
    atual.Chave_boleto = l.texto(QStringLiteral("CHAVE_BOLETO"));
    atual.Data_chave_boleto = l.texto(QStringLiteral("DATA_CHAVE_BOLETO"));
    atual.Usuario_chave_boleto = l.texto(QStringLiteral("USUARIO_CHAVE_BOLETO"));
    atual.Versao_chave_boleto = l.texto(QStringLiteral("VERSAO_CHAVE_BOLETO"));
    atual.Id_especie_cobranca = l.numero(QStringLiteral("ID_ESPECIE_COBRANCA"));
    atual.sequencial_conta_corrente = l.numero(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"));
    return atual;
}

// The DELETE has no filter: every divergence row visible to the session goes, whichever title or
// account wrote it.
void ExcluirDivergenciasHomologacao()
{
    Database1().execute(QStringLiteral("DELETE FROM TRELM_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), {},
                        QStringLiteral("ExcluirDivergenciasHomologacao"));
}

// Answers yes or no despite counting: a count of 3 gives true and a count of 0 gives false.
// ValidarHomologacaoBoleto has to run first, since it clears and refills the table for the title
// at hand.
bool ContarDivergenciasHomologacao()
{
    const db::Result r = Database1().execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"),
                                             {}, QStringLiteral("ContarDivergenciasHomologacao"));
    return r.rowCount() > 0 && r.value(0, 0).toDouble() > 0;
}

// Saves the enciphered key on the approval row and adds a history row for the title. Needs atual
// loaded and its title number set, because both statements take their ids from there.
void GravarChaveHomologacao(const QString& chaveCifrada)
{
    // Date and user are read once, so the approval row and the history row carry the same values.
    const QDateTime agora = DataServidor();
    const QString usuario = UsuarioAtual();
    bool ok = false;
    // A version that is not a whole number, including an empty one, leaves ok false and is stored
    // as 1.
    const int versao = atual.Versao_chave_boleto.toInt(&ok);
    // True on the first save, while the status is still NULL or empty. The UPDATE then sets
    // HOMOLOGADO to 0; on later saves it keeps whatever the column holds at that moment, so a
    // status changed since the row was loaded is not overwritten.
    const bool novo = atual.Homologado.isNull() || atual.Homologado.toString().isEmpty();
    Database1().execute(
        QStringLiteral("UPDATE TRELM_FIN.HOMOLOGACAO_BOLETO "
                       "   SET CHAVE_BOLETO = :CHAVE_BOLETO, DATA_CHAVE_BOLETO = :DATA_CHAVE_BOLETO, "
                       "       USUARIO_CHAVE_BOLETO = :USUARIO_CHAVE_BOLETO, VERSAO_CHAVE_BOLETO = :VERSAO_CHAVE_BOLETO, "
                       "       HOMOLOGADO = CASE WHEN :NOVO = 1 THEN 0 ELSE HOMOLOGADO END "
                       " WHERE ID_HOMOLOGACAO_BOLETO = :ID_HOMOLOGACAO_BOLETO"),
        db::Params()
            .set(QStringLiteral("CHAVE_BOLETO"), chaveCifrada, db::FieldType::String)
            .set(QStringLiteral("DATA_CHAVE_BOLETO"), agora, db::FieldType::DateTime)
            .set(QStringLiteral("USUARIO_CHAVE_BOLETO"), usuario, db::FieldType::String)
            .set(QStringLiteral("VERSAO_CHAVE_BOLETO"), ok ? versao : 1, db::FieldType::Integer)
            .set(QStringLiteral("NOVO"), novo ? 1 : 0, db::FieldType::Integer)
            .set(QStringLiteral("ID_HOMOLOGACAO_BOLETO"), atual.Id_homologacao_boleto, db::FieldType::Float),
        QStringLiteral("GravarChaveHomologacao"));
    // One history row is added per call, so printing the same title twice while the pair is
    // pending leaves two rows.
    Database1().execute(
        QStringLiteral("INSERT INTO TRELM_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, "
                       "  ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA) "
                       "VALUES (TRELM_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, "
                       "  'B', :SEQUENCIAL_TITULO_RECEBER, :USUARIO, :DATA)"),
        db::Params()
            .set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), atual.sequencial_conta_corrente, db::FieldType::Float)
            .set(QStringLiteral("ID_ESPECIE_COBRANCA"), atual.Id_especie_cobranca, db::FieldType::Float)
            .set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), atual.Sequencial_titulo_receber, db::FieldType::Float)
            .set(QStringLiteral("USUARIO"), usuario, db::FieldType::String)
            .set(QStringLiteral("DATA"), agora, db::FieldType::DateTime),
        QStringLiteral("GravarChaveHomologacao"));
}

// Writes one divergence row for the account, species and title held in atual. Called outside a
// check, it would record zeros for all three.
void InserirDivergenciaHomologacao(const QString& campo, const QString& valorAntigo, const QString& valorNovo)
{
    Database1().execute(
        QStringLiteral("INSERT INTO TRELM_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
                       "  SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) "
                       "VALUES (:SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, "
                       "  :CAMPO_ALTERADO, :VALOR_ANTIGO, :VALOR_NOVO)"),
        db::Params()
            .set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), atual.sequencial_conta_corrente, db::FieldType::Float)
            .set(QStringLiteral("ID_ESPECIE_COBRANCA"), atual.Id_especie_cobranca, db::FieldType::Float)
            .set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), atual.Sequencial_titulo_receber, db::FieldType::Float)
            .set(QStringLiteral("CAMPO_ALTERADO"), campo, db::FieldType::String)
            .set(QStringLiteral("VALOR_ANTIGO"), valorAntigo, db::FieldType::String)
            .set(QStringLiteral("VALOR_NOVO"), valorNovo, db::FieldType::String),
        QStringLiteral("InserirDivergenciaHomologacao"));
}

// Compares two split keys position by position and writes one divergence row for each value that
// differs. The comparison is exact text, so a change of format alone, such as "1" against "1,00",
// counts as a difference.
void CompararChavesHomologacao(const QStringList& aprovadas, const QStringList& atuais)
{
    // With different sizes the positions no longer match up with the labels, so a single row about
    // the count replaces the comparison. It records the sizes less one: lists of 59 and 58
    // elements are written as 58 and 57.
    if (aprovadas.size() != atuais.size()) {
        InserirDivergenciaHomologacao(QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
                                      QString::number(aprovadas.size() - 1), QString::number(atuais.size() - 1));
        ui::messageBox(QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"),
                       QStringLiteral(".:: Erro ::."), ui::Icon::Warning);
        return;
    }
    // Keys of one size but shorter than the layout: only the positions both have are compared.
    const QStringList& rotulos = RotulosChaveHomologacao();
    // The label count is a limit as well: elements beyond the 58th have no label, and
    // rotulos.at(i) would run past its end.
    const int partes = std::min<int>(int(atuais.size()), int(rotulos.size()));
    for (int i = 0; i < partes; ++i)
        if (aprovadas.at(i) != atuais.at(i))
            InserirDivergenciaHomologacao(rotulos.at(i), aprovadas.at(i), atuais.at(i));
}

// Deciphers the key saved at approval, splits both keys and passes them on for comparison. An
// approved row with an empty key gives an empty list, so under version "1" the outcome is one
// count divergence and a message.
void VerificarChaveHomologacao(const QString& chave)
{
    const QString decifrada =
        atual.Chave_boleto.isEmpty() ? QString() : CriptografaTexto(QStringLiteral("D"), atual.Chave_boleto, QString());
    const QStringList aprovadas = partesDe(decifrada);
    const QStringList atuais = partesDe(chave);
    // Version "1" is the one layout kPartes describes, so a key stored under another version is
    // not compared.
    if (atual.Versao_chave_boleto == QLatin1String("1"))
        CompararChavesHomologacao(aprovadas, atuais);
}

// Runs the whole check for one title. The order matters: old divergences are cleared, the approval
// row is loaded, the title number and version are completed, the key is built, and then the status
// decides between saving and comparing.
void ValidarHomologacaoBoleto(const DadosHomologacao& dados)
{
    // Its destructor resets atual on each way out, the early returns and exceptions included, so
    // no approval data remains for the next title.
    struct Limpa {
        ~Limpa() { LimparHomologacao(); }
    } limpa;
    // Leaves before the deletion, so without a title row the divergences of an earlier check stay
    // in the table.
    if (dados.titulo.vazia())
        return;
    ExcluirDivergenciasHomologacao();
    LimparHomologacao();
    const LinhaBoleto& t = dados.titulo;
    // The correspondent account takes precedence when there is one: correspondent 7 with default
    // 12 looks up 7, while a NULL correspondent looks up 12.
    const QVariant conta = t.nulo(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")) ? t.valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                                                                               : t.valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    CarregarHomologacao(t.valor(QStringLiteral("ID_ESPECIE_COBRANCA")), conta);
    // A pair without an approval row is not under this control: nothing is saved, compared or
    // shown.
    if (atual.Id_homologacao_boleto == 0)
        return;
    // Must come after the load, which resets the record and would wipe the number.
    atual.Sequencial_titulo_receber = t.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    // A row that has no version yet is treated as version "1". This has to precede the key
    // building below and the save, which writes the version back.
    if (atual.Versao_chave_boleto.isEmpty() || atual.Versao_chave_boleto == QLatin1String("0"))
        atual.Versao_chave_boleto = QStringLiteral("1");
    QString chave;
    if (atual.Versao_chave_boleto == QLatin1String("1"))
        chave = MontarChaveHomologacao(t, dados.financeiro, dados.vendas, dados.observacao, dados.postoAgencia,
                                       dados.dadosAgencia);
    const QString cifrada = chave.isEmpty() ? QString() : CriptografaTexto(QStringLiteral("E"), chave, QString());
    const QString homologado = atual.Homologado.toString();
    // A NULL status becomes an empty text here, so NULL, empty and "0" all mean pending; any other
    // value counts as approved.
    if (homologado.isEmpty() || homologado == QLatin1String("0")) {
        GravarChaveHomologacao(cifrada);
        ui::messageBox(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"), QStringLiteral(".:: Advertência ::."),
                       ui::Icon::Warning);
    } else {
        VerificarChaveHomologacao(chave);
    }
}

} // namespace trelm::bank_slips
