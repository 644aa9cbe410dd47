/*
 * Prepares a manual outgoing note for saving: it fills the defaults, proposes species, series and
 * number for the chosen category, and checks and completes the record before it is written. A
 * proposed number reserves nothing; AntesDeGravarNota takes or confirms the final one inside the
 * save. When that number differs from the proposal, a message waits in avisoNumero, shared by the
 * whole module, until MostraAvisoNumero shows it or DescartaAvisoNumero drops it. Refusals leave
 * by an abort or an exception, so the caller's transaction has to undo what was already done in
 * the database.
 */
#include "sales_invoices/RegrasNotaAvulsa.h"

#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "payables/NumeracaoNota.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/JanelasNotaAvulsa.h"

#include <stdexcept>
#include <utility>

namespace trelm::sales_invoices {

namespace {

// Control does not come back from here, so the code after a call can rely on the refused condition
// being false. Anything that must happen after the message, such as moving the focus, cannot use
// this helper.
[[noreturn]] void recusa(const QString& mensagem, bool informacao = false)
{
    if (informacao)
        ui::information(mensagem);
    else
        ui::error(mensagem);
    platform::silentAbort();
}

// Shows nothing itself: the text travels in the exception, encoded as UTF-8.
[[noreturn]] void erro(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [n, v] : valores)
        p.set(QString::fromLatin1(n), v);
    return p;
}

// No row and a NULL first column look the same to the caller. Both read as 0 through toInt(),
// which the count checks below rely on.
QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }

// A field the dataset does not have reads as null, just like an empty one, so a mistyped name
// raises no error.
QVariant v(dataset::Query& q, const char* campo)
{
    const auto* f = q.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}
QString txt(dataset::Query& q, const char* campo) { return v(q, campo).toString(); }
// Text made of spaces counts as empty, but a numeric 0 does not. Callers that treat 0 as "none"
// test for it themselves.
bool vazio(const QVariant& valor) { return valor.isNull() || valor.toString().trimmed().isEmpty(); }
// A field missing from the dataset is skipped silently, and the value is then lost without a
// message.
void define(dataset::Query& q, const char* campo, const QVariant& valor)
{
    if (auto* f = q.findField(QString::fromLatin1(campo)))
        f->setValue(valor);
}

// The editor is optional: without one the rules still run and only the focus is left alone.
void foca(const ContextoNotaAvulsa& c, const char* controle)
{
    if (c.editor)
        c.editor->foca(QString::fromLatin1(controle));
}
void primeiraAba(const ContextoNotaAvulsa& c)
{
    if (c.editor)
        c.editor->mostraPrimeiraAba();
}

// The trim turns an unset or blank setting into an empty string, which the category rules test as
// "no method chosen".
QString calculoFaturamento() { return BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("CALCULO_FATURAMENTO"))).toString().trimmed(); }

db::Result parametros(db::Session& s, const QVariant& empresa) { return s.execute(SqlParametros(), param({{"EMPRESA", empresa}})); }
QVariant parametro(const db::Result& p, const char* coluna)
{
    return p.rowCount() == 0 ? QVariant() : p.value(0, QString::fromLatin1(coluna));
}

// Nothing is added here: the value the SQL returns is used as the next number, or 1 when it is
// null or there is no row, and then goes through PulaSeisZeros.
double maximoMaisUm(db::Session& s, const QString& sql, const db::Params& p)
{
    const QVariant n = primeiro(s.execute(sql, p));
    return payables::PulaSeisZeros(n.isNull() ? 1 : n.toDouble());
}

// One more than the highest number of the company's own series (its outgoing notes and the
// incoming invoices it issued), with the six-digit rule.
double proximoDaSerie(db::Session& s, const QVariant& empresa, const QVariant& especie, const QVariant& serie)
{
    return payables::PulaSeisZeros(
        payables::ProximoNumeroSeriePropria(s, {.empresa = empresa, .especie = especie.toString(), .serie = serie.toString()}));
}

// Told once the save has committed (MostraAvisoNumero): the message must not hold the save's
// numbering locks while the user reads it.
QString avisoNumero;

// The number is cast to an integer because QString::number on a double keeps six significant
// digits: 1234567 would read 1.23457e+06.
void avisaNumeroTrocado(const QString& anterior, const QVariant& gravado)
{
    avisoNumero = QString::fromUtf8("O número %1 já foi usado por outra nota desta série. A nota será gravada com o número %2.")
                      .arg(anterior, QString::number(qlonglong(gravado.toDouble())));
}

// How a note of this category is numbered by the NF-e numbering, and with which kind: a
// category's own series (not for a service note), or any note of a company that issues NF-e.
// Empty when its number is not an NF-e number.
QString tipoNumeroNFe(const ContextoNotaAvulsa& c, bool serieEspecifica)
{
    // Without an editor the note is treated as not being a service note.
    const bool servico = c.editor && c.editor->NOTA_SERVICO_ELETRONICA == 1;
    if (!servico && serieEspecifica)
        return QStringLiteral("NS");
    // The category's own series has been settled above, so such a note gets "NS" even when the
    // company's utiliza_nfe is not 1. From here on that flag is required, for service notes too.
    if (c.utiliza_nfe != 1)
        return {};
    if (servico)
        return QStringLiteral("NFS");
    return c.editor && c.editor->NFE_PRODUTOR_RURAL == 1 ? QStringLiteral("NSP") : QStringLiteral("NS");
}

db::Result numeroNFe(db::Session& s, const ContextoNotaAvulsa& c, dataset::Query& n, const QString& tipo)
{
    // The look-up and the save run this same query; what differs is whether the surrounding
    // transaction is kept. The category is read from the note, so it must be filled in first.
    return s.execute(SqlNumeroNFe(), param({{"CODIGO_EMPRESA", c.empresa}, {"TIPO", tipo},
                                            {"SEQUENCIAL_CATEGORIA_PEDIDO", v(n, "SEQUENCIAL_CATEGORIA_PEDIDO")}}));
}

// The NF-e number a note would take now, for the user to see: asked inside a scope that is left
// undone, so that the look-up takes nothing from the series. The save takes the number for good.
db::Result consultaNumeroNFe(db::Session& s, const ContextoNotaAvulsa& c, dataset::Query& n, const QString& tipo)
{
    db::TransactionScope consulta(s);
    return numeroNFe(s, c, n, tipo);
}

// The NF-e number of a new note, taken in the save's transaction: undone with it when the save
// fails, so no number of the series is lost; a second save in the series waits for this one and
// takes the next number.
void tomaNumeroNFe(db::Session& s, const ContextoNotaAvulsa& c, dataset::Query& n, const QString& tipo)
{
    const db::Result r = numeroNFe(s, c, n, tipo);
    // When the query gives no row, the number becomes null and replaces the proposal, and no
    // notice is left.
    const QVariant numero = r.rowCount() ? r.value(0, QStringLiteral("NUMERO_NOTA")) : QVariant();
    // Read before the field is overwritten, since the notice needs the old number. If 120 was
    // proposed and 121 is taken, the user is told; if nothing was proposed, there is nothing to
    // tell.
    const QString proposto = txt(n, "NOTA_SAIDA");
    define(n, "NOTA_SAIDA", numero);
    if (!proposto.isEmpty() && !numero.isNull() && proposto.toDouble() != numero.toDouble())
        avisaNumeroTrocado(proposto, numero);
}

// The number of a new note checked again under its series' numbering lock, in both tables of the
// company's own series: another save may have stored the number proposed when the category was
// chosen, as an outgoing note or as an incoming invoice the company issued.
void confirmaNumeroLivre(db::Session& s, dataset::Query& nota)
{
    // Without a species or a series the note is in no numbered series.
    if (vazio(v(nota, "NOTA_SAIDA")) || vazio(v(nota, "ESPECIE")) || vazio(v(nota, "SERIE")))
        return;
    const QVariant empresa = v(nota, "CODIGO_EMPRESA");
    const QString serie = txt(nota, "SERIE");
    // The lock must come before the count. Two saves counting first could both find the number
    // unused and store it twice.
    payables::BloqueiaNumeracao(s, empresa, serie);
    const db::Params p = param({{"CODIGO_EMPRESA", empresa}, {"ESPECIE", txt(nota, "ESPECIE")}, {"SERIE", serie},
                                {"NOTA_SAIDA", v(nota, "NOTA_SAIDA")}, {"SEQUENCIAL_NOTA_SAIDA", v(nota, "SEQUENCIAL_NOTA_SAIDA")}});
    if (primeiro(s.execute(SqlNumeroUsadoSerie(), p)).toInt() == 0)
        return;
    const QString anterior = txt(nota, "NOTA_SAIDA");
    // Asked for while the lock is still held, so another save that takes the same lock cannot get
    // this number in between.
    const double livre = proximoDaSerie(s, empresa, v(nota, "ESPECIE"), serie);
    define(nota, "NOTA_SAIDA", livre);
    avisaNumeroTrocado(anterior, livre);
}

} // namespace

// Fills a newly inserted note. The sequential is taken at once, before any save, because later
// steps use it: the save looks the stored note up by it, and two of the billing methods use it as
// the note number.
void PadroesNovaNota(db::Session& s, const ContextoNotaAvulsa& c, dataset::Query& n)
{
    (void)s;
    define(n, "ORIGEM", QStringLiteral("M"));
    define(n, "SEQUENCIAL_NOTA_SAIDA", ProximoSequencial(TrechoSQL::doPrograma(QStringLiteral("TRELM_MAT.SQ_NOTA_SAIDA"))));
    // The date comes from the server, so a wrong workstation clock does not matter, and the time
    // is set to midnight.
    const QDateTime hoje(DataServidor().date(), QTime(0, 0));
    define(n, "DATA_SAIDA", hoje);
    define(n, "DATA_EMISSAO", hoje);
    define(n, "CODIGO_EMPRESA", c.empresa);
    define(n, "TIPO_FRETE", QStringLiteral("C"));
    define(n, "FINALIDADE_EMISSAO", QStringLiteral("1"));
    define(n, "SITUACAO", QVariant());
    define(n, "SITUACAO_NOTA", QStringLiteral("P"));
    // The zeros matter to the save: a null TOTAL_PRODUTOS is refused there while 0 is accepted,
    // and NOTA_MANUAL at 0 leaves SITUACAO as it is.
    for (const char* campo : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "PESO_BRUTO", "NOTA_MANUAL", "ALIQUOTA_FRETE",
                              "NOTA_PDV", "NFE_PRODUTOR_RURAL"})
        define(n, campo, 0);
    define(n, "CODIGO_INDICE", BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("MOEDA_NACIONAL"))));
}

void MostraAvisoNumero()
{
    // The text is taken out before the dialog opens, so it is shown once even if this is called
    // again while the dialog is up.
    const QString texto = std::exchange(avisoNumero, QString());
    if (!texto.isEmpty())
        ui::information(texto);
}

// For a save that did not go through: the number in the pending message was not stored, so the
// message must not be shown.
void DescartaAvisoNumero() { avisoNumero.clear(); }

// Runs inside the save's transaction, with the note in insert or edit state. The order matters:
// the number is settled in step 15, and the checks after it can still refuse, so the caller must
// roll back for the number to be given back. Field values set before a refusal stay in the
// dataset, as nothing here restores them.
void AntesDeGravarNota(db::Session& s, const ContextoNotaAvulsa& c, dataset::Query& n)
{
    // A notice left from an earlier attempt would otherwise be shown after this save.
    avisoNumero.clear();
    const bool insercao = n.state() == dataset::State::Insert;
    EditorNotaAvulsa* ed = c.editor;

    // 1. Dates, products total, currency.
    if (v(n, "DATA_EMISSAO").isNull())
        recusa(QString::fromUtf8("É necessário informar a Data de Emissão da Nota! Por favor, verifique!"));
    if (v(n, "DATA_SAIDA").isNull())
        recusa(QString::fromUtf8("É necessário informar a Data de Saída da Nota! Por favor, verifique!"));
    // Only a null total is refused; 0 passes.
    if (v(n, "TOTAL_PRODUTOS").isNull())
        recusa(QString::fromUtf8("É necessário informar o Total dos Produtos! Por favor, verifique!"));
    if (v(n, "CODIGO_INDICE").isNull())
        recusa(QString::fromUtf8("É necessário informar a Moeda! Por favor, verifique!"));

    // 2. Producer NF-e series range.
    if (ed && ed->vCategoria == 1 && !vazio(v(n, "SERIE"))) {
        // The whole text has to be a number: "92A" fails the conversion and is refused like 919 or
        // 970. A blank series skips this check.
        bool ok = false;
        const int serie = txt(n, "SERIE").trimmed().toInt(&ok);
        if (!ok || serie < 920 || serie > 969) {
            // The dialog, the focus and the abort are separate calls here because recusa would
            // leave before the focus could move.
            ui::error(QString::fromUtf8("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                                        "configuração nos Parametros Comerciais, aba Faturamento!"));
            foca(c, "DBEdit5");
            platform::silentAbort();
        }
    }

    // 3. A coupon number 0 is no coupon.
    if (!v(n, "NUMERO_CUPOM_FISCAL").isNull() && v(n, "NUMERO_CUPOM_FISCAL").toDouble() == 0)
        define(n, "NUMERO_CUPOM_FISCAL", QVariant());

    // 4. A stored note keeps its number.
    const db::Result armazenado =
        s.execute(SqlBuscaNumeroAtual(), param({{"SEQUENCIAL_NOTA_SAIDA", v(n, "SEQUENCIAL_NOTA_SAIDA")}}));
    // The stored number replaces whatever was typed during the edit. A new note finds no row and
    // keeps its proposal until step 15.
    if (armazenado.rowCount() > 0)
        define(n, "NOTA_SAIDA", armazenado.value(0, 0));

    // 5. An active category, when it is new or changed.
    const auto& categoria = n.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // An edit that leaves the category alone is not checked, so a note can still be changed after
    // its category has been deactivated.
    if (insercao || categoria.value() != categoria.oldValue()) {
        if (!CategoriaPedidoAtiva(categoria.asFloat())) {
            foca(c, "DBEdit17");
            platform::silentAbort();
        }
    }

    // 6. The referenced note.
    if (ed && ed->painelNotaReferenciaVisivel() && txt(n, "ID_NOTA_FISCAL_REFERENCIA").trimmed().isEmpty()) {
        primeiraAba(c);
        ui::information(QStringLiteral("Nota Referencia deve ser informada."));
        foca(c, "DBEdtNotaRef");
        platform::silentAbort();
    }

    // 7. The referenced fiscal coupon.
    if (ed && ed->painelCupomFiscalVisivel()) {
        if (ed->equipamentoECF().trimmed().isEmpty()) {
            primeiraAba(c);
            ui::information(QString::fromUtf8("ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!"));
            foca(c, "DBEdit26");
            platform::silentAbort();
        }
        if (ed->numeroCupomFiscal().trimmed().isEmpty()) {
            primeiraAba(c);
            // The focus is set before erro, which throws; the message is not shown here but
            // carried by the exception.
            foca(c, "DBEdit25");
            erro(QString::fromUtf8("ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!"));
        }
        // A blank date is recognised by the exact text of the empty input mask, spaces included.
        // If the editor's mask changes, this literal has to change with it, or blank dates will
        // pass.
        if (ed->dataCupomFiscal() == QLatin1String("  /  /    ")) {
            primeiraAba(c);
            ui::information(QString::fromUtf8("ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!"));
            foca(c, "cxDBDateEdit1");
            platform::silentAbort();
        }
    }

    // 8. A sale to a blocked client.
    const QVariant operacao = primeiro(s.execute(
        QStringLiteral("SELECT OPERACAO FROM TRELM_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQ"),
        param({{"SEQ", v(n, "SEQUENCIAL_CATEGORIA_PEDIDO")}})));
    // Only operation "V" looks the client up. A note without a category finds no row, reads null
    // and skips the check.
    if (operacao.toString() == QLatin1String("V")) {
        const QVariant tipo = primeiro(s.execute(SqlVerificaCliente(), param({{"CODIGO_CLIENTE", v(n, "CODIGO_CLIENTE")}})));
        if (tipo.toString() == QLatin1String("B")) {
            ui::messageBox(QString::fromUtf8("Não é possível realizar esta operação com um cliente bloqueado."),
                           QStringLiteral("Cliente bloqueado"), ui::Icon::Error);
            platform::silentAbort();
        }
    }

    // 9. Purpose of the issue.
    if (ed && ed->grupoReferenciaVisivel()) {
        // With the group visible, a purpose already chosen is kept and "2" only fills a blank.
        // Otherwise the field is rewritten at each save, whatever it held.
        if (vazio(v(n, "FINALIDADE_EMISSAO")))
            define(n, "FINALIDADE_EMISSAO", QStringLiteral("2"));
    } else {
        define(n, "FINALIDADE_EMISSAO", ed && ed->NFE_transferencia_icms == 1 ? QStringLiteral("3") : QStringLiteral("1"));
    }

    // 10. Payment condition by its typed code.
    define(n, "SEQUENCIAL_CONDICAO_PAGAMENTO",
           vazio(v(n, "CODIGO_CONDICAO_PAGAMENTO"))
               ? QVariant()
               : primeiro(s.execute(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TRELM_VEN.CONDICAO_PAGAMENTO\n"
                                                   " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
                                    param({{"CODIGO", v(n, "CODIGO_CONDICAO_PAGAMENTO")}}))));

    // 11. The order by its number.
    if (!vazio(v(n, "NUMERO_PEDIDO"))) {
        // The company is part of the search, so an order with the same number in another company
        // is not picked up.
        const db::Result pedido = s.execute(
            QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM TRELM_VEN.PEDIDO\n"
                           " WHERE NUMERO_PEDIDO = :NUMERO_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            param({{"NUMERO_PEDIDO", v(n, "NUMERO_PEDIDO")}, {"CODIGO_EMPRESA", v(n, "CODIGO_EMPRESA")}}));
        if (pedido.rowCount() == 0)
            recusa(QStringLiteral("Pedido inexistente!"));
        define(n, "SEQUENCIAL_PEDIDO", pedido.value(0, 0));
        define(n, "SEQUENCIAL_ROMANEIO", pedido.value(0, 1));
    } else {
        // Clearing the order number must also clear both links, or the note would stay tied to the
        // order of an earlier save.
        define(n, "SEQUENCIAL_PEDIDO", QVariant());
        define(n, "SEQUENCIAL_ROMANEIO", QVariant());
    }

    // 12. The state of the rural property's city.
    const QString calculo = calculoFaturamento();
    if ((calculo == QLatin1String("METODO_C") || calculo == QLatin1String("METODO_F")) && ed &&
        !ed->propriedadeRural().trimmed().isEmpty()) {
        // The left joins keep the property's row when its postal code or city is not found. UF
        // then comes back null and replaces the value the note had.
        define(n, "UF", primeiro(s.execute(
                            QStringLiteral("SELECT CI.UF FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                                           "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                                           "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = P.CEP\n"
                                           "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
                                           " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"),
                            param({{"ID_PROPRIEDADE_RURAL", v(n, "ID_PROPRIEDADE_RURAL")}}))));
    }

    // 13. A changed value drops the note's receivables (the editor makes the new ones).
    const auto& total = n.fieldByName(QStringLiteral("VALOR_TOTAL"));
    if (!insercao && total.value() != total.oldValue()) {
        const db::Params nota = param({{"SEQUENCIAL_NOTA_SAIDA", v(n, "SEQUENCIAL_NOTA_SAIDA")}});
        // Settled receivables are looked for before anything is deleted: a single one with
        // DATA_BAIXA filled stops the save.
        if (primeiro(s.execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.TITULO_RECEBER\n"
                                              " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND DATA_BAIXA IS NOT NULL"),
                               nota))
                .toInt() > 0)
            erro(QString::fromUtf8("A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para esta Nota"));
        // The editor's list and the stored rows are merged without repeats: 10 and 11 from the
        // editor with 11 and 12 from the table give 10, 11 and 12.
        QList<double> titulos = ed ? ed->titulosReceber() : QList<double>();
        const db::Result daNota = s.execute(
            QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
            nota);
        for (int i = 0; i < daNota.rowCount(); ++i)
            if (!titulos.contains(daNota.value(i, 0).toDouble()))
                titulos << daNota.value(i, 0).toDouble();
        // Instructions go before the receivables they belong to. A manual instruction ('M') on a
        // later receivable throws after the automatic ones ('A') of earlier receivables have been
        // deleted, so those deletions depend on the caller's rollback.
        for (double titulo : titulos) {
            const db::Params t = param({{"TITULO", titulo}});
            if (primeiro(s.execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.INSTRUCAO_TITULO\n"
                                                  " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND ORIGEM = 'M'"),
                                   t))
                    .toInt() > 0)
                erro(QString::fromUtf8("A Atualização do valor do Titulo não será permitida, pois existem instruções cadastras para este Título"));
            s.execute(QStringLiteral("DELETE FROM TRELM_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND ORIGEM = 'A'"), t);
        }
        s.execute(QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"), nota);
    }

    // 14. The category must allow manual notes.
    const QVariant seqCategoria = categoria.value();
    if (!seqCategoria.isNull()) {
        const QVariant permite = primeiro(s.execute(
            QStringLiteral("SELECT PERMITE_NOTA_AVULSA FROM TRELM_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQ"),
            param({{"SEQ", seqCategoria}})));
        // A null flag reads as 0 and refuses the category, just like an explicit 0.
        if (permite.toInt() != 1)
            recusa(QString::fromUtf8("Categoria informada não permite fazer nota avulsa."));
    }

    // 15. New NF-e of production are numbered one after the other.
    if (insercao && c.nfeProducao())
        s.execute(QStringLiteral("BEGIN\n  lock table /*PRG #4486*/ trelm_mat.nota_saida, trelm_mat.nota_entrada in exclusive mode;\nEND;"));
    // A new note takes its number here, in the save: an NF-e number from its series' counter, any
    // other number checked again against what was saved since it was proposed.
    if (insercao) {
        // NVL makes an unset flag count as 0: no series of its own, and a document with fiscal
        // validity.
        const db::Result cat = s.execute(
            QStringLiteral("SELECT NVL(UTILIZA_SERIE_ESPECIFICA, 0), NVL(GERA_DOC_SEM_VALIDADE_FISCAL, 0)\n"
                           "  FROM TRELM_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQ"),
            param({{"SEQ", seqCategoria}}));
        // A category row that is not found counts as having fiscal validity. When the second flag
        // is 1 the type stays empty, so the note skips the NF-e counter even in a company that
        // uses it.
        const bool comValidade = cat.rowCount() == 0 || cat.value(0, 1).toInt() != 1;
        const QString tipo = comValidade ? tipoNumeroNFe(c, cat.rowCount() > 0 && cat.value(0, 0).toInt() == 1) : QString();
        // The two paths treat the proposal differently: an NF-e number is taken afresh and
        // overwrites it, while any other number is kept unless it turns out to be used.
        if (!tipo.isEmpty())
            tomaNumeroNFe(s, c, n, tipo);
        else
            confirmaNumeroLivre(s, n);
    }

    // 16. The category is allowed for the note's company.
    if (primeiro(s.execute(SqlCategoriaPermitida(), param({{"SEQUENCIAL_CATEGORIA_PEDIDO", seqCategoria},
                                                           {"CODIGO_EMPRESA", v(n, "CODIGO_EMPRESA")}})))
            .toInt() == 0)
        recusa(QString::fromUtf8("Categoria não encontrada ou não permitida para a Empresa da Nota!"));

    // 17. Export notes name their port.
    if (ed && ed->painelEmbarqueVisivel() && v(n, "SEQUENCIAL_PORTO").isNull() && txt(n, "SITUACAO") != QLatin1String("F"))
        recusa(QString::fromUtf8("Categoria informada define que se trata de uma nota de Exportação, portanto é obrigatório "
                                 "informar o Porto Embarque da aba transportes! Por favor verifique!"));

    // 18. Active client and carrier.
    const QVariant cliente = v(n, "CODIGO_CLIENTE");
    // A client code of 0 means no client, the same as null. The carrier below follows the same
    // rule.
    if (!cliente.isNull() && cliente.toDouble() != 0) {
        const QVariant entidade = primeiro(s.execute(
            QStringLiteral("SELECT ID_ENTIDADE FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO"), param({{"CODIGO", cliente}})));
        // Any answer other than 1 refuses the note. A client without a row or an entity is asked
        // about as entity 0.
        if (EntidadeAtiva(entidade.toDouble()) != 1)
            recusa(QString::fromUtf8("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    }
    const QVariant transportadora = v(n, "SEQUENCIAL_TRANSPORTADORA");
    if (!transportadora.isNull() && transportadora.toDouble() != 0) {
        const QVariant entidade = primeiro(s.execute(
            QStringLiteral("SELECT ID_ENTIDADE FROM TRELM_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :SEQ"),
            param({{"SEQ", transportadora}})));
        if (EntidadeAtiva(entidade.toDouble()) != 1)
            recusa(QString::fromUtf8("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    }

    // A note printed by hand on a paper form is written as issued, in the same save.
    if (v(n, "NOTA_MANUAL").toInt() == 1)
        define(n, "SITUACAO", QStringLiteral("I"));
}

// Proposes species, series and number for the chosen category. The first route that applies wins:
// the category's own series, then the NF-e numbering, then the company's billing method and
// parameters. The number may be gone by the time the note is saved, which is why the save settles
// it again.
void ValidarCategoria_ComValidacao(db::Session& s, const ContextoNotaAvulsa& c, dataset::Query& n)
{
    const db::Result p = parametros(s, c.empresa);
    const bool servico = c.editor && c.editor->NOTA_SERVICO_ELETRONICA == 1;
    // The NF-e number shown here is only looked up: the note takes its number when it is saved,
    // so a note left unsaved leaves no gap in its series.
    const db::Result categoria = s.execute(
        QStringLiteral("SELECT UTILIZA_SERIE_ESPECIFICA FROM TRELM_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQ"),
        param({{"SEQ", v(n, "SEQUENCIAL_CATEGORIA_PEDIDO")}}));
    const bool serieEspecifica = categoria.rowCount() > 0 && categoria.value(0, 0).toInt() == 1;

    // Specific series of the category.
    if (!servico && serieEspecifica) {
        const db::Result numero = consultaNumeroNFe(s, c, n, tipoNumeroNFe(c, true));
        define(n, "ESPECIE", numero.value(0, QStringLiteral("ESPECIE_ESPECIFICA")));
        define(n, "SERIE", numero.value(0, QStringLiteral("SERIE_ESPECIFICA")));
        define(n, "NOTA_SAIDA", numero.value(0, QStringLiteral("NUMERO_NOTA")));
        // Leaving here keeps the company's parameters below from overwriting the category's own
        // series.
        return;
    }

    define(n, "ESPECIE", parametro(p, servico ? "ESPECIE_NFSE" : "ESPECIE"));

    const QString ramo = RamoAtividade(c.empresa.toDouble());
    const QString calculo = calculoFaturamento();
    const bool frigorifico = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
    // Decides when the SERIE parameter is mandatory. With no billing method, utiliza_nfe 1 and
    // tipo_ambiente 1, a company outside "FRIG" and "SOAP" skips this block, and the NF-e branch
    // below fills the series without insisting on it.
    if (frigorifico ||
        (calculo.isEmpty() && (c.utiliza_nfe == 0 || (c.utiliza_nfe == 1 && c.tipo_ambiente == 2)))) {
        if (parametro(p, "SERIE").isNull() && !servico)
            recusa(QString::fromUtf8("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, "
                                     "para a empresa ") +
                   c.empresa.toString() + QLatin1Char('.'));
        // Provisional when utiliza_nfe is 1: the next branch writes the series again, from
        // SERIE_NFSE for a service note.
        define(n, "SERIE", parametro(p, "SERIE"));
    }

    if (c.utiliza_nfe == 1) {
        const db::Result nfe = consultaNumeroNFe(s, c, n, tipoNumeroNFe(c, false));
        // No row leaves the number blank rather than keeping one from a category chosen earlier.
        define(n, "NOTA_SAIDA", nfe.rowCount() > 0 ? nfe.value(0, QStringLiteral("NUMERO_NOTA")) : QVariant());
        define(n, "SERIE", parametro(p, servico ? "SERIE_NFSE" : "SERIE"));
        return;
    }

    if (calculo == QLatin1String("METODO_A") || calculo == QLatin1String("METODO_I")) {
        // The note number is the record's own sequential, so PadroesNovaNota must have filled it
        // before.
        define(n, "NOTA_SAIDA", v(n, "SEQUENCIAL_NOTA_SAIDA"));
    } else if (parametro(p, "CONTROLA_NUMERACAO_NOTA").toInt() != 0) {
        define(n, "NOTA_SAIDA", proximoDaSerie(s, c.empresa, parametro(p, "ESPECIE"), parametro(p, "SERIE")));
        // Species and series are written again from the parameters that gave the number, so that
        // the three agree. For a service note this replaces the ESPECIE_NFSE set above.
        define(n, "ESPECIE", parametro(p, "ESPECIE"));
        define(n, "SERIE", parametro(p, "SERIE"));
    } else {
        // One flag drives both the SQL text and its parameters: SERIE is bound only when the
        // statement is asked for with a series, so the two must change together.
        const bool comSerie = frigorifico || calculo.isEmpty();
        db::Params q = param({{"CODIGO_EMPRESA", c.empresa}});
        if (comSerie)
            q.set(QStringLiteral("SERIE"), parametro(p, "SERIE"));
        define(n, "NOTA_SAIDA", maximoMaisUm(s, SqlMaximoNF(comSerie), q));
    }
}

// Takes species and series from the category itself, without the company's parameters or the NF-e
// numbering, and proposes the next number of that series.
void ValidarCategoria_SemValidacao(db::Session& s, const ContextoNotaAvulsa& c, dataset::Query& n)
{
    const db::Result cat = s.execute(
        QStringLiteral("SELECT ESPECIE, SERIE FROM TRELM_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQ"),
        param({{"SEQ", v(n, "SEQUENCIAL_CATEGORIA_PEDIDO")}}));
    // A category that is not found leaves species and series null. The save then does not check
    // the number again, because confirmaNumeroLivre returns early without them.
    const QVariant especie = cat.rowCount() ? cat.value(0, 0) : QVariant();
    const QVariant serie = cat.rowCount() ? cat.value(0, 1) : QVariant();
    define(n, "ESPECIE", especie);
    define(n, "SERIE", serie);
    define(n, "NOTA_SAIDA", proximoDaSerie(s, c.empresa, especie, serie));
}

} // namespace trelm::sales_invoices
