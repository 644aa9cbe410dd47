/*
 * Builds the TX2 text of one NF-e as a growing list of lines, each stage running a query by note
 * or item id and appending what it finds. gerarTX2NFe sets the order: note data and flags, header
 * and its groups, items, payments, e-mail, then storage. The payment stage looks back in the same
 * list for a line the header wrote, so it has to run after it. The item stage fills two per-note
 * members that the per-item methods consult to skip queries. A note that cannot be sent leaves by
 * std::runtime_error carrying the user's message.
 */
#include "edoc/GeradorTx2NFe.h"

#include "edoc/ConsultasTx2NFe.h"
#include "edoc/Tx2.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/db/DatabaseError.h"

#include <QDateTime>

#include <stdexcept>

namespace trelm::edoc {

namespace {
// Joined with a newline, so that the last word of one line cannot fuse with the first of the next
// and an SQL line comment ends where its line does.
QString texto(const QStringList& sql) { return sql.join(QLatin1Char('\n')); }

// The text travels as UTF-8, which is what toStdString gives, so a handler has to decode it as
// UTF-8 to keep the accents. Being noreturn, it lets callers carry on without an else.
[[noreturn]] void recusa(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

// The number in the first column of the first row goes on as a parameter of the header query.
int existe(db::Session& s, const QStringList& sql, double idNota, const QString& consulta)
{
    return s.execute(texto(sql), db::Params().set("ID_NOTA", idNota), consulta).value(0, 0).toInt();
}
} // namespace

// The session is held by reference and must outlive the generator.
GeradorTx2NFe::GeradorTx2NFe(db::Session& sessao, Log log) : sessao_(sessao), log_(std::move(log)) {}

void GeradorTx2NFe::log(const QString& t)
{
    // The log is optional, and calling an empty std::function would throw std::bad_function_call.
    if (log_)
        log_(t);
}

QString GeradorTx2NFe::nomeConfiguracaoCSRT(int empresa)
{
    // Company 3 gives "TRELM_CSRT_EMPRESA_3", the name both looked up and quoted in the refusal
    // when the setting is absent.
    return QStringLiteral("TRELM_CSRT_EMPRESA_%1").arg(empresa);
}

// Storage is the last step, so a refusal or query error on the way leaves no partial text on the
// note and returns none to the caller.
SaidaTx2NFe GeradorTx2NFe::gerarTX2NFe(const EntradaTx2NFe& entrada)
{
    const double idNota = entrada.idNota;
    const db::Result dados = sessao_.execute(texto(SqlDadosNota()), db::Params().set("ID_NOTA", idNota));
    // The later steps need the company, model and person type of this row, so nothing can be built
    // without it; the user sees the same message as for an empty key below.
    if (dados.rowCount() == 0)
        recusa(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    const int empresa = dados.value(0, "CODIGO_EMPRESA").toInt();
    const QString modelo = dados.value(0, "MODELO").toString();
    // Reduces a label to its letter: " homologação" gives "H", and a blank label counts as "P".
    auto letra = [](const QString& rotulo) {
        return rotulo.trimmed().isEmpty() ? QStringLiteral("P") : rotulo.trimmed().left(1).toUpper();
    };
    const QString ambiente = letra(entrada.ambiente);
    // A blank payment label follows the header's letter instead of going through letra, which
    // would turn it into "P": with the header in "H" and no payment label, payments are queried in
    // "H" too.
    const QString ambientePagamento =
        entrada.ambientePagamento.trimmed().isEmpty() ? ambiente : letra(entrada.ambientePagamento);

    // The technical responsible's hash goes with the key the record holds now: the layout's rule
    // over the company's CSRT, which stays in the installation settings and is never shown.
    QString hash;
    // When the note's data does not ask for the hash it stays empty and no setting is required.
    if (dados.value(0, "ENVIA_HASH_RESP_TECNICO").toInt() == 1) {
        const auto csrt = platform::Settings::instance().value(nomeConfiguracaoCSRT(empresa).toStdString());
        if (!csrt || csrt->empty())
            recusa(QStringLiteral("Atenção! O CSRT do responsável técnico não está configurado. "
                                  "Informe-o na configuração %1 da instalação.")
                       .arg(nomeConfiguracaoCSRT(empresa)));
        // The caller's key wins over the record's. The key inside ID_A03 cannot serve here,
        // because the header query that returns it takes this hash as a parameter.
        const QString chave = entrada.chaveAcesso.isEmpty() ? dados.value(0, "CHAVE_ACESSO").toString()
                                                            : entrada.chaveAcesso;
        hash = hashCSRT(QString::fromStdString(*csrt), chave.trimmed());
    }

    // Whether the note has items of ICMS situation 900, of a deferral (51) or of single-phase
    // taxation: the header's totals depend on them.
    const int existeCST900 = existe(sessao_, SqlExisteCST900(), idNota, QStringLiteral("Q_existeCST900"));
    const int existeCST51 = existe(sessao_, SqlExisteCST51(), idNota, QStringLiteral("Q_ExisteCST51"));
    const int existeCSTMonofasica =
        existe(sessao_, SqlExisteCSTMonofasica(), idNota, QStringLiteral("Q_ExisteCSTMonofasica"));
    db::Params p;
    // The printer and the hash may both be empty, and their field type is stated explicitly.
    p.set("ID_NOTA", idNota)
        .set("EXISTECST900", existeCST900)
        .set("EXISTECST51", existeCST51)
        .set("EXISTECSTMONOFASICA", existeCSTMonofasica)
        .set("IMPRESSORA_EDOC", entrada.impressoraEdoc, db::FieldType::String)
        .set("NAO_ENVIA_TRANSP", dados.value(0, "NAO_ENVIA_TRANSP").toInt())
        .set("AMBIENTE", ambiente)
        .set("HASHCSRT", hash, db::FieldType::String);

    SaidaTx2NFe saida;
    QStringList& tx2 = saida.linhas;
    tx2.append(QStringLiteral("INCLUIR"));

    const db::Result cabecalho = sessao_.execute(texto(SqlTagsNFe()), p, QStringLiteral("Q_TagsNFe"));
    // Skips the three-character "NFe" prefix of the document's Id and keeps the 44 digits of the
    // key, positions 3 to 46 counting from zero. A value of three characters or fewer leaves the
    // key empty.
    if (cabecalho.rowCount() > 0)
        saida.chaveAcesso = cabecalho.value(0, "ID_A03").toString().mid(3, 44);
    // Also catches a header query without rows, so past this point the loop below runs at least
    // once.
    if (saida.chaveAcesso.trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    // Validations come before the row's fields are appended. The groups after them are queried by
    // note, not by row, so they belong to the note as a whole.
    for (int linha = 0; linha < cabecalho.rowCount(); ++linha) {
        const int tipoNota = cabecalho.value(linha, "TPNF_B11").toInt();
        if (tipoNota == 0)
            validarCategoriaNotaEntrada(tipoNota, idNota);
        // A series that is not a number is passed as 0.
        validarSeriePessoaFisica(cabecalho.value(linha, "SERIE_B07").toString().trimmed().toInt(),
                                 dados.value(0, "TIPO_PESSOA").toString() == QLatin1String("F"));
        // Writes the header lines, among them the INDINTERMED_B25C line that
        // adicionarPagamentosTX2 later searches for and may remove.
        adicionarCamposTX2(tx2, cabecalho, linha);
        adicionarReferenciasTX2(tx2, idNota);
        // Billing takes the note's own numeric environment, not the letter the header, items and
        // payments use.
        adicionarCobrancaTX2(tx2, idNota, dados.value(0, "IDENTIFICACAO_AMBIENTE_NFE").toInt());
        adicionarExportacaoTX2(tx2, idNota);
        adicionarObservacoesContribuinteTX2(tx2, idNota);
        adicionarAutorizadosXMLTX2(tx2, idNota);
    }
    adicionarItensTX2(tx2, idNota, modelo, ambiente, empresa);
    // Receives the payment letter, which may differ from the one given to the header and items.
    adicionarPagamentosTX2(tx2, idNota, modelo, ambientePagamento, empresa);
    adicionarEmailTX2(tx2, idNota);
    tx2.append(QStringLiteral("SALVAR"));
    // Stored only once "SALVAR" closes the text; a database failure here does not stop the return.
    gravarTX2(idNota, tx2);
    return saida;
}

// Refuses an entry note only when three things hold together: origin "ES", stock update on entry
// "N" and no movement type for the cancellation. With "ES" and "N" but a movement type filled in
// the note passes, as does one for which the query finds no category. The second log line is
// written only on a pass.
void GeradorTx2NFe::validarCategoriaNotaEntrada(int tipoNota, double idNota)
{
    if (tipoNota != 0)
        return;
    log(QStringLiteral("Validando Categoria da Nota de Entrada"));
    const db::Result c = sessao_.execute(texto(SqlCategoriaNotaEntrada()), db::Params().set("ID_NOTA", idNota));
    if (c.rowCount() > 0 && c.value(0, "ORIGEM").toString() == QLatin1String("ES")
        && c.value(0, "ATUALIZA_ESTOQUE_ENTRADA").toString() == QLatin1String("N")
        && c.value(0, "TIPO_MOVIMENTACAO_CANCELAMENTO").isNull())
        recusa(QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                              "Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: ")
               + c.value(0, "CATEGORIA").toString() + QLatin1Char('-') + c.value(0, "DESCRICAO").toString());
    log(QStringLiteral("Categoria da Nota de Entrada Validada!!"));
}

void GeradorTx2NFe::adicionarReferenciasTX2(QStringList& tx2, double idNota)
{
    // The nine queries share this one parameter, so another kind of reference can join the list as
    // long as its query needs ID_NOTA alone. Their order is the order of the groups in the text.
    const db::Params p = db::Params().set("ID_NOTA", idNota);
    for (const QStringList& sql :
         {SqlTagsNFeRefComplementoEntrada(), SqlNfRefExportacaoIndireta(), SqlTagsNFeRefDevolucao(),
          SqlTagsNFeRefEntradaDocumentos(), SqlTagsNFeRefSaidaDocumentos(), SqlTagsNFeRefECF(), SqlTagsNFeRefCupom(),
          SqlTagsNFeRefNotasProdutor(), SqlTagsNFeRefDevolucaoExportIndireta()})
        adicionarPartesTX2(tx2, sessao_.execute(texto(sql), p), QStringLiteral("Nref"));
}

void GeradorTx2NFe::adicionarCobrancaTX2(QStringList& tx2, double idNota, int ambienteNFe)
{
    const db::Params p = db::Params().set("ID_NOTA", idNota).set("AMBIENTE", ambienteNFe);
    const db::Result fatura = sessao_.execute(texto(SqlTagsNFeFatura()), p, QStringLiteral("Q_TagsNFeFatura"));
    // The instalments depend on the invoice: without an invoice row they are not even queried.
    if (fatura.rowCount() == 0)
        return;
    // The invoice has a billing block of its own and each instalment another, so an invoice with
    // three instalments gives four INCLUIRCOBRANCA/SALVARCOBRANCA pairs.
    tx2.append(QStringLiteral("INCLUIRCOBRANCA"));
    adicionarCamposTX2(tx2, fatura, 0);
    tx2.append(QStringLiteral("SALVARCOBRANCA"));
    const db::Result duplicatas = sessao_.execute(texto(SqlTagsNFeDuplicatas()), p, QStringLiteral("Q_TagsNFeDuplicatas"));
    for (int linha = 0; linha < duplicatas.rowCount(); ++linha) {
        tx2.append(QStringLiteral("INCLUIRCOBRANCA"));
        adicionarCamposTX2(tx2, duplicatas, linha);
        tx2.append(QStringLiteral("SALVARCOBRANCA"));
    }
}

void GeradorTx2NFe::adicionarExportacaoTX2(QStringList& tx2, double idNota)
{
    const db::Result exportacao = sessao_.execute(texto(SqlTagsNFeExportacao()), db::Params().set("ID_NOTA", idNota));
    // The fields go straight among the header's, with no group around them, which is why one row
    // at most is taken.
    if (exportacao.rowCount() > 0)
        adicionarCamposTX2(tx2, exportacao, 0);
}

void GeradorTx2NFe::adicionarObservacoesContribuinteTX2(QStringList& tx2, double idNota)
{
    const db::Result obs = sessao_.execute(texto(SqlObsCont()), db::Params().set("ID_NOTA", idNota));
    // As with the export data, a single row is written ungrouped among the header's fields.
    if (obs.rowCount() > 0)
        adicionarCamposTX2(tx2, obs, 0);
}

void GeradorTx2NFe::adicionarAutorizadosXMLTX2(QStringList& tx2, double idNota)
{
    // Each authorised reader is a part of its own, since a note may name several.
    adicionarPartesTX2(tx2, sessao_.execute(texto(SqlTagsNFeAutorizaXML()), db::Params().set("ID_NOTA", idNota)),
                       QStringLiteral("AUTXML"));
}

// Tries the card query first; its rows, when there are any, are the whole payment and the general
// query is not run. Both paths write "YA" groups and may add the intermediary's "YB".
void GeradorTx2NFe::adicionarPagamentosTX2(QStringList& tx2, double idNota, const QString& modelo,
                                           const QString& ambiente, int empresa)
{
    const db::Result dados = sessao_.execute(
        texto(SqlDadosPagamento()),
        db::Params().set("ID_NOTA", idNota).set("MODELO_DOC", modelo).set("AMBIENTE", ambiente));
    // Leaves the text without payment groups and the header's intermediary line as it was.
    if (dados.rowCount() == 0)
        return;
    const bool antesVigencia = dados.value(0, "ANTES_VIGENCIA").toInt() == 1;
    const bool saida = dados.value(0, "TIPO_DOCUMENTO").toInt() == 1;
    // Stays at -1 when the header wrote no such line; otherwise it is the index of the first
    // match, good for removal while nothing before it changes.
    int linhaIntermed = -1;
    for (int i = 0; i < tx2.size() && linhaIntermed < 0; ++i)
        if (tx2.at(i).startsWith(QStringLiteral("INDINTERMED_B25C="), Qt::CaseInsensitive))
            linhaIntermed = i;
    // Takes all that follows the first "=": "INDINTERMED_B25C=1" gives "1", while "0", an empty
    // value or a missing line gives "0".
    QString enviouB25C = linhaIntermed >= 0 && tx2.at(linhaIntermed).section(QLatin1Char('='), 1) == QLatin1String("1")
                             ? QStringLiteral("1")
                             : QStringLiteral("0");

    // Built anew at each call because enviouB25C may be reset between queries; parameters bound
    // once at the top would carry the old value to the general payment query.
    auto parametros = [&] {
        db::Params p;
        p.set("ID_NOTA", idNota)
            .set("ENVIOU_B25C", enviouB25C)
            .set("CNPJ_INTERMED", dados.value(0, "CNPJ_INTERMED").toString(), db::FieldType::String)
            .set("ID_PERFIL", dados.value(0, "ID_PERFIL").toString(), db::FieldType::String)
            .set("EMPRESA", empresa)
            .set("MODELO_DOC", modelo)
            .set("AMBIENTE", ambiente);
        return p;
    };
    // Codes 16 to 19 only exist from the technical note's date: the note goes back to typing.
    auto recusaCodigo = [&](const db::Result& pagamentos) {
        // A code of "17" before the date is refused; "17" after it, or "01" at any time, goes
        // through.
        const int codigo = pagamentos.value(0, "TPAG_YA02").toString().toInt();
        if (codigo < 16 || codigo > 19 || !antesVigencia)
            return;
        // The status is changed before recusa, which throws and would leave this statement
        // unreached.
        sessao_.execute(texto(SqlSituacaoDigitacao()), db::Params().set("ID_NOTA", idNota));
        recusa(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")
               + dados.value(0, "VIGENCIA").toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
               + QStringLiteral(" para o ambiente de ") + ambiente + QLatin1Char('.'));
    };
    // One part per row, so a result without rows adds nothing, not even an empty part.
    auto grupos = [&](const db::Result& linhas, const QString& grupo) {
        for (int linha = 0; linha < linhas.rowCount(); ++linha) {
            tx2.append(QStringLiteral("INCLUIRPARTE=") + grupo);
            adicionarCamposTX2(tx2, linhas, linha);
            tx2.append(QStringLiteral("SALVARPARTE=") + grupo);
        }
    };

    const db::Result cartao = sessao_.execute(texto(SqlTagsNFePagamentoCartao()), parametros(),
                                              QStringLiteral("Q_TagsNFePagamentoCartao"));
    if (cartao.rowCount() > 0) {
        recusaCodigo(cartao);
        grupos(cartao, QStringLiteral("YA"));
        // The indicator still has the header's value on this path, so the date is tested
        // separately; the general path gets the same effect by resetting it to "0".
        if (enviouB25C == QLatin1String("1") && saida && !antesVigencia)
            grupos(sessao_.execute(texto(SqlParteYB()), parametros(), QStringLiteral("Q_Parte_YB")), QStringLiteral("YB"));
        return;
    }
    // Drops the header's line and resets the flag together, so the text never announces an
    // intermediary here while lacking its group. If the header wrote "=1" and ANTES_VIGENCIA is 1,
    // the line goes, the query gets "0" and no "YB" follows.
    if (!dados.value(0, "VIGENCIA_2021").toInt() || antesVigencia) {
        // The index may be -1, which removeAt does not accept.
        if (linhaIntermed >= 0)
            tx2.removeAt(linhaIntermed);
        enviouB25C = QStringLiteral("0");
    }
    const db::Result parte = sessao_.execute(texto(SqlParteNFe()), parametros(), QStringLiteral("Q_ParteNFe"));
    // The code is read from the first row, so there must be one.
    if (parte.rowCount() > 0)
        recusaCodigo(parte);
    grupos(parte, QStringLiteral("YA"));
    // The intermediary's group is read only for the notes that carry it.
    if (enviouB25C == QLatin1String("1") && saida)
        grupos(sessao_.execute(texto(SqlParteYB()), parametros(), QStringLiteral("Q_Parte_YB")), QStringLiteral("YB"));
}

// The recipient's billing e-mails, the carrier's as blind copy; the carrier's alone when the
// recipient has none.
void GeradorTx2NFe::adicionarEmailTX2(QStringList& tx2, double idNota)
{
    const db::Result emails = sessao_.execute(texto(SqlEmailsNota()), db::Params().set("ID_NOTA", idNota));
    QStringList destinatario, transportadora;
    // Role "D" is the recipient; a row with another role is counted as the carrier's. Two "D" rows
    // and one other give two addresses joined by a comma in EmailDestinatario and one in EmailCCo.
    for (int linha = 0; linha < emails.rowCount(); ++linha)
        (emails.value(linha, "PAPEL").toString() == QLatin1String("D") ? destinatario : transportadora)
            << emails.value(linha, "EMAIL").toString();
    // Without addresses the subject, body and attachment lines are left out too. Past this test
    // the result has at least one row, which the subject relies on for the note's number.
    if (destinatario.isEmpty() && transportadora.isEmpty())
        return;
    if (destinatario.isEmpty()) {
        tx2.append(QStringLiteral("EmailDestinatario=") + transportadora.join(QLatin1Char(',')));
    } else {
        tx2.append(QStringLiteral("EmailDestinatario=") + destinatario.join(QLatin1Char(',')));
        if (!transportadora.isEmpty())
            tx2.append(QStringLiteral("EmailCCo=") + transportadora.join(QLatin1Char(',')));
    }
    tx2.append(QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + emails.value(0, "NUMERO").toString());
    tx2.append(QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "));
    tx2.append(QStringLiteral("AnexaPDF=1"));
}

// Reads the items and what each may carry, then writes one INCLUIRITEM/SALVARITEM block per item.
// The members have to be filled before the loop, since the methods called in it consult them
// through partesItem and notaExportacao_.
void GeradorTx2NFe::adicionarItensTX2(QStringList& tx2, double idNota, const QString& modelo,
                                      const QString& ambiente, int empresa)
{
    const db::Result itens = sessao_.execute(texto(SqlTagsNFeItem()),
                                             db::Params()
                                                 .set("ID_NOTA_FISCAL", idNota)
                                                 .set("MODELO_DOC", modelo)
                                                 .set("AMBIENTE", ambiente)
                                                 .set("EMPRESA", empresa),
                                             QStringLiteral("Q_TagsNFeItem"));
    notaExportacao_ = sessao_.execute(texto(SqlNotaExportacao()), db::Params().set("ID_NOTA", idNota))
                          .value(0, 0).toInt() > 0;
    // Cleared at the start as well as at the end, because an exception in the loop skips the final
    // clear and would leave the previous note's items behind.
    partesItens_.clear();
    const db::Result partes = sessao_.execute(texto(SqlPartesItensNFe()), db::Params().set("ID_NOTA", idNota));
    for (int linha = 0; linha < partes.rowCount(); ++linha)
        partesItens_[partes.value(linha, "ID_ITEM_NOTA").toLongLong()] = {
            partes.value(linha, "DI").toInt() == 1, partes.value(linha, "CREDITO_PRESUMIDO").toInt() == 1,
            partes.value(linha, "CONTAINER").toInt() == 1, partes.value(linha, "COMBUSTIVEL").toInt() == 1};
    // The item's id is found by position, as the last column, so a column added to the item query
    // has to go before it.
    const int chave = itens.columnCount() - 1;
    for (int linha = 0; linha < itens.rowCount(); ++linha) {
        const double idItem = itens.value(linha, chave).toDouble();
        tx2.append(QStringLiteral("INCLUIRITEM"));
        adicionarCamposTX2(tx2, itens, linha);
        // These groups must fall between INCLUIRITEM and SALVARITEM, which is what ties them to
        // this item.
        adicionarDeclaracaoImportacaoTX2(tx2, idItem);
        adicionarCreditoPresumidoTX2(tx2, idItem, modelo, ambiente);
        adicionarExportacaoItemTX2(tx2, idItem);
        adicionarDetalheExportacaoTX2(tx2, idItem);
        adicionarOrigemCombustivelTX2(tx2, idItem);
        tx2.append(QStringLiteral("SALVARITEM"));
    }
    // An item asked about after this is no longer listed, so it gets the defaults and its queries
    // run.
    partesItens_.clear();
}

GeradorTx2NFe::PartesItem GeradorTx2NFe::partesItem(double idItem) const
{
    // The id arrives as a double and is cast to match the integer keys; whole numbers up to 2^53
    // survive this exactly.
    const auto i = partesItens_.find(static_cast<qint64>(idItem));
    // A default PartesItem has its flags true: an unknown item costs extra queries rather than
    // losing a group.
    return i == partesItens_.end() ? PartesItem{} : i->second;
}

void GeradorTx2NFe::adicionarExportacaoItemTX2(QStringList& tx2, double idItem)
{
    // The same container flag also governs the drawback lookup in adicionarDetalheExportacaoTX2.
    if (!partesItem(idItem).container)
        return;
    const db::Result r = sessao_.execute(texto(SqlTagsNFeItemExportacao()), db::Params().set("ID_ITEM_NOTA", idItem),
                                         QStringLiteral("Q_TagsNFeItemExportacao"));
    if (r.rowCount() > 0)
        adicionarCamposTX2(tx2, r, 0);
}

// One detExport group per incoming invoice of an indirect export, each with the item's drawback;
// the drawback alone when there is none.
void GeradorTx2NFe::adicionarDetalheExportacaoTX2(QStringList& tx2, double idItem)
{
    const db::Params p = db::Params().set("ID_ITEM_NOTA", idItem);
    // Trimmed, so a drawback number made of blanks counts as none.
    const QString drawback = partesItem(idItem).container
                                 ? sessao_.execute(texto(SqlBuscaDrawBack()), p).value(0, "NDRAW").toString().trimmed()
                                 : QString();
    // For a note without export rows an empty result stands in for the query, and the code below
    // treats both cases alike.
    const db::Result linhas = notaExportacao_
                                  ? sessao_.execute(texto(SqlDetExportIndireta()), p, QStringLiteral("Q_DetExportIndireta"))
                                  : db::Result();
    // Opens the part and leaves it open; whoever calls it must append the matching
    // SALVARPARTE=detExport.
    auto abre = [&] {
        tx2.append(QStringLiteral("INCLUIRPARTE=detExport"));
        if (!drawback.isEmpty())
            tx2.append(QStringLiteral("nDraw_I51=") + drawback);
    };
    // Two incoming invoices and drawback "123" give two detExport parts, each with nDraw_I51=123
    // and its own nested ExportInd.
    for (int linha = 0; linha < linhas.rowCount(); ++linha) {
        abre();
        tx2.append(QStringLiteral("INCLUIRPARTE=ExportInd"));
        adicionarCamposTX2(tx2, linhas, linha);
        tx2.append(QStringLiteral("SALVARPARTE=ExportInd"));
        tx2.append(QStringLiteral("SALVARPARTE=detExport"));
    }
    // With neither invoices nor drawback no detExport part is written.
    if (linhas.rowCount() == 0 && !drawback.isEmpty()) {
        abre();
        tx2.append(QStringLiteral("SALVARPARTE=detExport"));
    }
}

// The manager reads the import declaration of an imported fuel right after each of its origins.
void GeradorTx2NFe::adicionarOrigemCombustivelTX2(QStringList& tx2, double idItem)
{
    if (!partesItem(idItem).combustivel)
        return;
    const db::Result origens = sessao_.execute(texto(SqlTagsNFeItemOrigemCombustivel()),
                                               db::Params().set("ID_ITEM_NOTA", idItem),
                                               QStringLiteral("Q_TagsNFeItemIndicadorOrigemCombustivel"));
    for (int linha = 0; linha < origens.rowCount(); ++linha) {
        tx2.append(QStringLiteral("INCLUIRPARTE=LA18"));
        adicionarCamposTX2(tx2, origens, linha);
        tx2.append(QStringLiteral("SALVARPARTE=LA18"));
        // LA18 is closed first, so the declaration stands beside it and not inside it. Since
        // adicionarItensTX2 has already written it once, an imported fuel with two origins carries
        // the declaration three times.
        adicionarDeclaracaoImportacaoTX2(tx2, idItem);
    }
}

// Serves both the item itself and each fuel origin, and queries again at each call.
void GeradorTx2NFe::adicionarDeclaracaoImportacaoTX2(QStringList& tx2, double idItem)
{
    if (!partesItem(idItem).di)
        return;
    const db::Params p = db::Params().set("ID_ITEM_NOTA", idItem);
    const db::Result di = sessao_.execute(texto(SqlTagsNFeItemDI()), p, QStringLiteral("Q_TagsNFeItemDI"));
    if (di.rowCount() == 0)
        return;
    tx2.append(QStringLiteral("INCLUIRPARTE=DI"));
    adicionarCamposTX2(tx2, di, 0);
    // The additions are nested, so they are appended before the DI part is closed.
    adicionarPartesTX2(tx2, sessao_.execute(texto(SqlTagsNFeItemDIAdicoes()), p), QStringLiteral("ADI"));
    tx2.append(QStringLiteral("SALVARPARTE=DI"));
}

void GeradorTx2NFe::adicionarCreditoPresumidoTX2(QStringList& tx2, double idItem, const QString& modelo,
                                                 const QString& ambiente)
{
    if (!partesItem(idItem).creditoPresumido)
        return;
    const db::Result c = sessao_.execute(
        texto(SqlTagsNFeItemCredPresumido()),
        db::Params().set("ID_ITEM_NOTA", idItem).set("MODELO_DOC", modelo).set("AMBIENTE", ambiente));
    // Returning before the opening line avoids an empty I05G part; when there are rows only the
    // first is written.
    if (c.rowCount() == 0)
        return;
    tx2.append(QStringLiteral("INCLUIRPARTE=I05G"));
    adicionarCamposTX2(tx2, c, 0);
    tx2.append(QStringLiteral("SALVARPARTE=I05G"));
}

void GeradorTx2NFe::gravarTX2(double idNota, const QStringList& tx2)
{
    try {
        // The lines are joined by newlines into a single memo value. Only database errors are
        // swallowed; other exceptions still reach the caller.
        sessao_.execute(texto(SqlGravarTX2()),
                        db::Params().set("ARQUIVO", tx2.join(QLatin1Char('\n')), db::FieldType::Memo).set("ID_NOTA", idNota));
    } catch (const db::DatabaseError&) {
        // The stored copy is for consultation only; the document goes on to the manager.
    }
}

// gerarTX2NFe does not add this line, so whoever sends the document calls this for it. Lot 152
// appends "NumLote=152" and returns 152.
qlonglong GeradorTx2NFe::adicionarNumeroLoteTX2(QStringList& tx2)
{
    const qlonglong numero = sessao_.execute(texto(SqlProximoLote())).value(0, 0).toLongLong();
    tx2.append(QStringLiteral("NumLote=") + QString::number(numero));
    return numero;
}

// The rule lives in the database: the statement passing without an error means the note is
// accepted. A database error, whatever its cause, is turned into the same kind of exception as the
// other refusals, with the database's text after the "\r".
void GeradorTx2NFe::validarRegraTransportadora(double idNota)
{
    try {
        sessao_.execute(texto(SqlValidarRegraTransportadora()), db::Params().set("ID_NOTA", idNota));
    } catch (const db::DatabaseError& e) {
        recusa(QStringLiteral("Problemas na Validação\r") + e.message());
    }
}

} // namespace trelm::edoc
