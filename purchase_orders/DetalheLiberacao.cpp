// The order editor's release of the current batch for invoicing (with its chain of checks and
// its undo), the release of the order's settlement on the contract page and the settlement list
// of the order.

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ConsultasItens.h"
#include "purchase_orders/ConsultasLotes.h"
#include "purchase_orders/RegrasLotes.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace trelm {

using namespace purchase_orders;

namespace {

// Decodes a literal as UTF-8, so the accented Portuguese messages reach the dialogs intact. This
// holds only while the literals themselves are stored as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// Shared route for the SELECTs in this file. The name goes along as the third argument of execute
// and is decoded as Latin-1, so keep it plain ASCII.
db::Result consulta(const QString& sql, const db::Params& p, const char* nome)
{
    return Database1().execute(sql, p, QString::fromLatin1(nome));
}

// A refusal of the release: the warning titled "Atenção" and a silent abort.
[[noreturn]] void recusa(const QString& texto)
{
    // The warning has to come first, because silentAbort does not return; the [[noreturn]] mark on
    // this function rests on that.
    ui::warning(texto, u("Atenção"));
    platform::silentAbort();
}

// Sets the release flag for the button's run, whatever happens.
struct Liberando {
    // Held by reference, so the flag must outlive the guard; here it is a member of the form.
    bool& flag;
    explicit Liberando(bool& f) : flag(f) { flag = true; }
    // Puts back false rather than the earlier value, so a nested guard on the same flag would
    // clear it while the outer run is still going.
    ~Liberando() { flag = false; }
};

} // namespace

// The argument says what the next click will do, not the state of the order: true makes the button
// offer the release, false makes it offer the undo. That is why a successful release ends with
// false and a successful undo with true. The click handler chooses its branch from the
// liberado_faturamento value stored here.
void TF_OrdemCompraDetalhe::ModoBotaoLiberacao(bool liberar)
{
    liberado_faturamento = liberar;
    btnLiberaFaturamento->setIcon(liberar ? ImageAvanca : ImageRetorna);
    btnLiberaFaturamento->setToolTip(liberar ? u("Libera Ordem de Compra para o Faturamento.")
                                             : u("Desfaz Liberação da Ordem de Compra para o Faturamento."));
}

// Tells whether the batch was closed at slaughter. It shows its own warning when it was not, so
// the caller only has to abort silently and must not warn again.
bool TF_OrdemCompraDetalhe::ValidaLiberacaoLoteFaturamento(const QVariant& idLote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), idLote, db::FieldType::Integer);
    const db::Result r = consulta(u("SELECT DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO FROM TRELM_PEC.LOTE_ABATE"
                                    " WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"),
                                  p, "Q_LoteEncerrado");
    // The row count is tested first, so the cells are not read from an empty result. Both the date
    // and the user are required: a batch with a closing date but a blank user name still counts as
    // open.
    if (!r.rowCount() || r.value(0, 0).isNull() || r.value(0, 1).toString().trimmed().isEmpty()) {
        ui::warning(u("Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate."),
                    u("Atenção"));
        return false;
    }
    return true;
}

// Runs the release or its undo for the current batch. On release, the numbered checks run in order
// and the first refusal aborts the whole handler, so the block that records the release is reached
// only after every check has passed. The pending edits are saved before the checks, which means a
// refusal comes after that save.
void TF_OrdemCompraDetalhe::btnLiberaFaturamentoClick()
{
    // Everything below relies on a non-null batch key. The enabled test also covers a call that
    // does not come from a real click.
    if (!btnLiberaFaturamento->isEnabled() || loteAtual().isNull())
        return;
    Liberando liberando(vLiberandoFaturamento);
    // Saving comes before the checks because most of them query the database by order or batch key
    // and would otherwise judge the old values.
    gravaLotes();
    if (editando()) {
        Grava();
        // Grava is followed by a return to edit mode, so the user can go on editing the order
        // after the click.
        ordem().edit();
    }
    const QVariant numero = valor("Número Ordem Compra");
    // Kept in a local because Q_LoteAbate is closed and reopened further down, and locate needs
    // the key to find the same batch again.
    const QVariant idLote = loteAtual();
    db::Params po;
    po.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
    db::Params pl;
    pl.set(QStringLiteral("ID_LOTE_ABATE"), idLote, db::FieldType::Integer);
    // True here means the release is still to be made; see ModoBotaoLiberacao.
    if (liberado_faturamento) {
        // 1.
        const db::Result currais = consulta(SqlCurraisSemLote(), po, "Q_CurraisSemLote");
        // Any row is a refusal, and all rows are listed, one per line. A row holding 12 and 30 is
        // shown as "12 - ( 30 )".
        if (currais.rowCount()) {
            QStringList linhas;
            for (int i = 0; i < currais.rowCount(); ++i)
                linhas << currais.value(i, 0).toString() + u(" - ") + u("( ") + currais.value(i, 1).toString() + u(" )");
            recusa(u("Atenção!\r\rExiste Curral não alocado para o Abate:\r") + linhas.join(u("\r")) + u("\r\r") +
                   u("Verifique a Escala do Abate!"));
        }
        // 2.
        if (!ValidaLiberacaoLoteFaturamento(idLote))
            platform::silentAbort();
        // 3.
        if (ui::messageBox(u("Deseja liberar a ordem de compra para o faturamento?"), QString(), ui::Icon::Question,
                           ui::Yes | ui::No) != ui::mrYes) {
            // Declining still refreshes the receipt link, as the normal end of the handler does.
            // The refusals skip that refresh, since they abort.
            AtualizaVinculoRecebimento(false);
            return;
        }
        // 4.
        if (pgContratos->isTabVisible(pgContratos->indexOf(tabPrecoContratual)) &&
            valor("LIBERADO_PARA_ACERTO").toInt() == 0)
            recusa(u("Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço Contratual.\r"
                     "Processo Interrompido"));
        // 5.
        if (parametroCompra("CONTROLE_DESCONTO") == 1) {
            // Each row is a line without a discount table. Only the first is reported, so with
            // several missing the user meets them one attempt at a time.
            const db::Result r = consulta(SqlLinhaSemTabelaDesconto(), po, "Q_SemTabelaDesconto");
            if (r.rowCount())
                recusa(u("Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: ") +
                       r.value(0, 0).toString() + u("\r") + u("Classificação: ") + r.value(0, 1).toString() + u("\r") +
                       u("Tipificação: ") + r.value(0, 2).toString() + u("\r") + u("Qualidade: ") +
                       r.value(0, 3).toString() + u("\r") + u("Processo Interrompido"));
        }
        // 6.
        const bool vivo = valor("Peso Morto").toInt() == 0;
        {
            // A copy of pl, so that TIPO_PESO is not added to the parameters check 8 uses again.
            db::Params p = pl;
            p.set(QStringLiteral("TIPO_PESO"), vivo ? u("V") : u("M"), db::FieldType::String);
            const db::Result r = consulta(SqlCompletudeLinhas(), p, "Q_CompletudeLinhas");
            // The order of the messages must match columns 0 to 4 of SqlCompletudeLinhas, and the
            // loop bound must match the number of messages. The first column with a count above
            // zero decides: counts of 0, 2, 0, 1, 0 give the "Espécie Nota" message, and the
            // missing discount shows up only on the next attempt.
            const char* mensagens[] = {
                "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\r"
                "Processo Interrompido",
                "Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido",
                "Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido",
                "Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido",
                "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.\r"
                "Processo Interrompido"};
            for (int i = 0; i < 5; ++i)
                if (r.rowCount() && r.value(0, i).toLongLong() > 0)
                    recusa(u(mensagens[i]));
        }
        // 7.
        dataset::Query& linhas = *Q_LoteAbatePreco;
        // Works on the price lines loaded in the form rather than on a new query. The species are
        // compared as integers, so a null ESPECIE_PAUTA becomes 0 and is refused against any
        // non-zero species.
        for (int i = 0; i < linhas.recordCount(); ++i) {
            const QVariant pauta = linhas.valueAt(i, QStringLiteral("ESPECIE_PAUTA"));
            if (pauta.toLongLong() != linhas.valueAt(i, QStringLiteral("ID_ESPECIE_GADO")).toLongLong())
                recusa(u("Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido"));
            // Trimmed first, so a value made only of spaces counts as missing.
            if (linhas.valueAt(i, QStringLiteral("TIPIFICACAO")).toString().trimmed().isEmpty())
                recusa(u("Tipificação das Pesagens não informada.\rProcesso Interrompido"));
        }
        // 8.
        if (vivo) {
            // Run only for orders priced on live weight, where live and dead quantities must
            // agree. A returned row is a divergence, and the first one names the species in the
            // message.
            const db::Result r = consulta(SqlDivergenciaVivoMorto(), pl, "Q_DivergenciaVivoMorto");
            if (r.rowCount())
                recusa(u("Quantidades divergentes entre peso vivo e peso morto da Espécie ") + r.value(0, 0).toString() +
                       u(".") + u("\r") + u("Processo Interrompido"));
        }
        // 9.
        if (!DBEdit_ValorComissao->isHidden() && valor("VALOR_COMISSAO").isNull())
            recusa(u("É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!\r"
                     "Processo Interrompido"));
        // 10.
        ValidaFechamentoOrdemCompra();
        // 11.
        db::Params b;
        b.set(QStringLiteral("id_lote_abate"), idLote, db::FieldType::Integer);
        // The release itself is recorded here. The form is changed only afterwards, so if the
        // block fails by throwing, the button and the grid still show the unreleased state.
        executaBloco(BlocoLiberarFaturamento(), b);
        // 12.
        login_alteracao_LoteAbatePreco = false;
        // Together with the cleared login flag and the disabled button, this closes the prices to
        // editing once the batch is released.
        for (int i = 0; i < ModeloPrecos->columnCount(); ++i)
            ModeloPrecos->column(i).readOnly = true;
        btnAlteraPrecos->setEnabled(false);
        ModoBotaoLiberacao(false);
        liberaDadosNegociacao(false);
        // Reopening brings in what the block wrote to the batch. It also loses the current row,
        // hence the locate on the saved key.
        Q_LoteAbate->close();
        Q_LoteAbate->open();
        Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), idLote);
        HabilitaValorComissao(false);
    } else {
        // The undo asks only for confirmation and runs none of the numbered checks.
        if (ui::messageBox(u("Deseja desfazer a liberação da ordem de compra para o faturamento?"), QString(),
                           ui::Icon::Question, ui::Yes | ui::No) == ui::mrYes) {
            db::Params b;
            b.set(QStringLiteral("id_lote_abate"), idLote, db::FieldType::Integer);
            executaBloco(BlocoDesfazerLiberacaoFaturamento(), b);
            btnAlteraPrecos->setEnabled(true);
            ModoBotaoLiberacao(true);
            Q_LoteAbate->close();
            Q_LoteAbate->open();
            Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), idLote);
            liberaDadosNegociacao(true);
            HabilitaValorComissao(true);
        }
    }
    // Reached after a release, after an undo and also when the undo is declined.
    AtualizaVinculoRecebimento(false);
}

// Checks the negotiated price of every loaded line against the quota and the price releases. It
// returns normally when the prices pass or when the check does not apply, and aborts at the first
// refused line. It also writes the item status: "A" on a refused price, "L" once all lines have
// passed.
void TF_OrdemCompraDetalhe::ValidaFechamentoOrdemCompra()
{
    const bool validaCota = parametroCompra("VALIDAR_COTA_OC") == 1;
    // With no parameter row the method stays an empty string, which can never equal "F" in the
    // test below.
    const QString metodo = lista_.Q_Parametro_Compra->isEmpty()
                               ? QString()
                               : lista_.Q_Parametro_Compra->fieldByName(QStringLiteral("VALIDAR_COTA_METODO")).asString();
    // Any one of the three settings turns the check on. Quota validation counts here only with
    // method "F"; with another method and the other two settings at 0, the function returns and
    // the item status is left as it was.
    if (!(parametroCompra("UTILIZA_LIBERACAO_PRECO") == 1 || parametroCompra("UTILIZA_CONTRATO_MP") > 0 ||
          (validaCota && metodo == QLatin1String("F"))))
        return;
    const QVariant numero = valor("Número Ordem Compra");
    // Updates the status by order number, not by the line under examination, so one refused line
    // marks the items of the order.
    const auto marcaItens = [&](const char* situacao) {
        db::Params s;
        s.set(QStringLiteral("SITUACAO"), QString::fromLatin1(situacao), db::FieldType::String)
            .set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
        Database1().execute(AtualizaSituacaoItens(), s, QStringLiteral("/*PRG# 3362*/"));
    };
    // 1.
    db::Params po;
    po.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
    const db::Result formas = consulta(SqlFormasPagamento(), po, "Q_FormasPagamento");
    const long long aVistaN = formas.value(0, 0).toLongLong(), aPrazoN = formas.value(0, 1).toLongLong();
    // This refusal comes before any status update, so the items keep their earlier status.
    if (aVistaN == 0 && aPrazoN == 0) {
        ui::warning(u("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!"));
        platform::silentAbort();
    }
    // A single cash payment makes the whole order count as cash. With 1 cash and 3 term payments,
    // aVista is true, the release is looked up under "VI" and the term releases are not consulted.
    const bool aVista = aVistaN > 0;
    // The parameter chooses between the order date and the slaughter date. The same date then
    // serves both the quota and the order's price release, so the two lookups cannot drift apart.
    const QDateTime dataCota = parametroCompra("COTA_ABATE_DATA_DIGITACAO") != 0 ? valor("Data").toDateTime()
                                                                                 : valor("Data Abate").toDateTime();
    // 2.
    dataset::Query& linhas = *Q_LoteAbatePreco;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const QVariant especie = linhas.valueAt(i, QStringLiteral("ID_ESPECIE_GADO"));
        // Created anew for each line, so a quota or release found for one line cannot carry over
        // to the next.
        LinhaLiberacao l;
        l.valorUnitario = linhas.valueAt(i, QStringLiteral("VALOR_UNITARIO")).toDouble();
        l.unitarioCalculado = linhas.valueAt(i, QStringLiteral("UNITARIO_CALCULADO")).toDouble();
        l.valorOriginal = linhas.valueAt(i, QStringLiteral("VALOR_UNITARIO_ORIGINAL")).toDouble();
        if (validaCota) {
            db::Params pc;
            pc.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer)
                .set(QStringLiteral("DATA"), dataCota, db::FieldType::DateTime)
                .set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer)
                .set(QStringLiteral("UF"), valor("UF"), db::FieldType::String);
            const db::Result cota = consulta(SqlCota(), pc, "Q_Cota");
            // Without a quota row both prices keep their initial values, and ValidaPrecoLinha
            // decides what that means.
            if (cota.rowCount()) {
                l.precoAVista = cota.value(0, 0).toDouble();
                l.precoAPrazo = cota.value(0, 1).toDouble();
            }
        }
        // The newer of the line's own release and the order's release of the species and
        // payment kind (both keyed from one sequence).
        db::Params plib;
        plib.set(QStringLiteral("ID_LOTE_ABATE_PRECO"), linhas.valueAt(i, QStringLiteral("ID_LOTE_ABATE_PRECO")),
                 db::FieldType::Integer);
        const db::Result propria = consulta(SqlLinhaLiberada(), plib, "Q_LinhaLiberada");
        db::Params pr;
        pr.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer)
            .set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer)
            .set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer)
            .set(QStringLiteral("FORMA_PAGAMENTO"), aVista ? u("VI") : u("PR"), db::FieldType::String)
            .set(QStringLiteral("DATA"), dataCota, db::FieldType::DateTime);
        const db::Result daOrdem = consulta(SqlLiberacaoCota(), pr, "Q_LiberacaoCota");
        // The two queries order their columns differently: the line's release has value and key in
        // columns 0 and 1, the order's in 1 and 2. A key of -1 stands for "not found". With keys
        // 120 and 95 the line's value is used, with 80 and 95 the order's; with -1 for both,
        // l.liberado keeps its initial value.
        const qlonglong chaveLinha = propria.rowCount() ? propria.value(0, 1).toLongLong() : -1;
        const qlonglong chaveOrdem = daOrdem.rowCount() ? daOrdem.value(0, 2).toLongLong() : -1;
        if (chaveLinha >= 0 && chaveLinha > chaveOrdem)
            l.liberado = propria.value(0, 0).toDouble();
        else if (chaveOrdem >= 0)
            l.liberado = daOrdem.value(0, 1).toDouble();
        // The verdict comes back as r.falha, and r.valor is the limit quoted in the two "exceeds"
        // messages.
        const ResultadoPreco r = ValidaPrecoLinha(l, aVista, validaCota);
        const QString valorTexto = format::formatFloat(QStringLiteral("###,###0.00"), r.valor);
        QString mensagem;
        switch (r.falha) {
        case FalhaPreco::Nenhuma:
            // This continue belongs to the for loop, not to the switch: an accepted line goes
            // straight to the next one, so the code after the switch runs only for a refusal.
            continue;
        case FalhaPreco::SemCota:
            mensagem = u("Não Existe Cota Cadastrada para esta Data!");
            break;
        case FalhaPreco::AcimaCota:
            mensagem = u("O Valor Negociado Ultrapassa o valor da cota ") + valorTexto + u(" !");
            break;
        case FalhaPreco::SemLiberacao:
            mensagem = u("É Necessário Fazer a Liberação de Preço para este Lote!");
            break;
        case FalhaPreco::AcimaLiberacao:
            mensagem = (aVista ? u("Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é ")
                               : u("Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é ")) +
                       valorTexto;
            break;
        }
        ui::warning(mensagem);
        // The status must be written before the abort, since nothing after silentAbort runs.
        marcaItens("A");
        platform::silentAbort();
    }
    // 3.
    marcaItens("L");
}

// The caption is more than a label: btnLiberarAcertoClick compares it to choose between release
// and undo. A change to the text "Liberar Acerto" must be made in both places, and this method
// must run whenever LIBERADO_PARA_ACERTO may have changed.
void TF_OrdemCompraDetalhe::CaptionLiberarAcerto()
{
    btnLiberarAcerto->setText(valor("LIBERADO_PARA_ACERTO").toInt() != 0 ? u("Desfazer Liberação Acerto")
                                                                          : u("Liberar Acerto"));
}

// Releases the order for settlement or takes the release back. The release first demands an
// approved contract and loaded price indicators, then copies the indicators to the order and sets
// the flag with its user and date. The undo clears those fields and deletes the copies.
void TF_OrdemCompraDetalhe::btnLiberarAcertoClick()
{
    const QVariant numero = valor("Número Ordem Compra");
    db::Params po;
    po.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
    if (btnLiberarAcerto->text() == u("Liberar Acerto")) {
        if (ui::messageBox(u("Confirma a Liberação do Acerto?"), QString(), ui::Icon::Question, ui::Yes | ui::No) !=
            ui::mrYes)
            return;
        // 1.
        if (editando()) {
            // Saves pending edits before the contract lookup and the transaction, then returns to
            // edit mode.
            Grava();
            ordem().edit();
        }
        // 2.
        const QDateTime abate = valor("Data Abate").toDateTime();
        db::Params pc;
        pc.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer)
            .set(QStringLiteral("ID_PROPRIEDADE_RURAL"), valor("ID_PROPRIEDADE_RURAL"), db::FieldType::Integer)
            .set(QStringLiteral("DATA_ABATE"), abate, db::FieldType::DateTime)
            .set(QStringLiteral("APROVADO"), 1, db::FieldType::Integer);
        // Only the existence of an approved contract for the company, the rural property and the
        // slaughter date matters; no column is read.
        if (consulta(SqlContratoMP(), pc, "Q_ContratoMP").rowCount() == 0) {
            ui::warning(u("Atenção! Não foi localizado contrato vigente em ") + abate.date().toString(u("dd/MM/yyyy")));
            platform::silentAbort();
        }
        // 3.
        if (!Q_Indice->isActive() || Q_Indice->isEmpty()) {
            // At least one indicator row must be loaded, or the loop below would release the order
            // without copying any.
            ui::warning(u("Atenção! Indicadores não Localizado!"));
            platform::silentAbort();
        }
        // 4-6 in one transaction: a failing package call leaves no frozen indicator behind, so a
        // retry does not add them twice.
        emTransacao(numero, [&] {
            // Each loaded indicator becomes a row of its own under this order, with a new key from
            // the sequence, so the order keeps the values that held at release.
            for (int i = 0; i < Q_Indice->recordCount(); ++i) {
                db::Params pi;
                pi.set(QStringLiteral("ID"), qlonglong(ProximoSequencial("trelm_pec.SQ_ORDEM_COMPRA_GADO_INDICADOR")),
                       db::FieldType::Integer)
                    .set(QStringLiteral("ID_INDICE_PRECO_MP_MOVIMENTO"),
                         Q_Indice->valueAt(i, QStringLiteral("ID_INDICE_PRECO_MP_MOVIMENTO")), db::FieldType::Integer)
                    .set(QStringLiteral("DATA_INDICADOR"), Q_Indice->valueAt(i, QStringLiteral("Data")),
                         db::FieldType::DateTime)
                    .set(QStringLiteral("ID_REGIAO_COMPRA_MATERIA_PRIMA"),
                         Q_Indice->valueAt(i, QStringLiteral("ID_REGIAO_COMPRA_MATERIA_PRIMA")), db::FieldType::Integer)
                    .set(QStringLiteral("UF"), Q_Indice->valueAt(i, QStringLiteral("UF")), db::FieldType::String)
                    .set(QStringLiteral("VALOR_MACHO"), Q_Indice->valueAt(i, QStringLiteral("Macho")), db::FieldType::Float)
                    .set(QStringLiteral("VALOR_FEMEA"), Q_Indice->valueAt(i, QStringLiteral("VALOR_FEMEA")),
                         db::FieldType::Float)
                    .set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
                Database1().execute(InsereIndicadorOrdem(), pi, QStringLiteral("/*PRG# 3362*/"));
            }
            executaBloco(BlocoLiberarAcerto(), po);
            // The order must be in edit mode before its fields are set.
            colocaEmEdicao();
            // This flag is also what check 4 of the invoicing release tests while the contract
            // price tab is visible, so that release stays refused until this step is done.
            campo("LIBERADO_PARA_ACERTO").setValue(1);
            campo("USUARIO_LIBERACAO_ACERTO").setValue(UsuarioAtual());
            campo("DATA_LIBERACAO_ACERTO").setValue(DataServidor());
            // Saved inside the transaction, so the flag and the copied indicators stand or fall
            // together.
            Grava();
        });
        ordem().edit();
    } else {
        if (ui::messageBox(u("Confirma Desfazer a Liberação do Acerto?"), QString(), ui::Icon::Question,
                           ui::Yes | ui::No) != ui::mrYes)
            return;
        // Clearing the flag and deleting the indicators share one transaction. Without the delete,
        // a later release would add a second set beside the old one.
        emTransacao(numero, [&] {
            colocaEmEdicao();
            campo("LIBERADO_PARA_ACERTO").setValue(0);
            campo("USUARIO_LIBERACAO_ACERTO").clear();
            campo("DATA_LIBERACAO_ACERTO").clear();
            Grava();
            Database1().execute(ExcluiIndicadoresOrdem(), po, QStringLiteral("/*PRG# 3362*/"));
        });
        ordem().edit();
    }
    // Both paths end here, so the next click takes the opposite branch. Declining or aborting
    // leaves earlier, with the caption as it was.
    CaptionLiberarAcerto();
}

// Opens the settlement list through a function registered in the invoicing module. Pending batch
// edits are saved first, because the list is handed only the order number.
void TF_OrdemCompraDetalhe::btnAcertoClick()
{
    gravaLotes();
    const auto& abre = invoicing::Janelas_Acerto().acertosOrdem;
    // The function may not be registered; calling it empty would fail, so the user is told that
    // the window is unavailable instead.
    if (!abre) {
        invoicing::JanelaIndisponivel(u("Acerto"));
        return;
    }
    abre(this, valor("Número Ordem Compra"));
}

} // namespace trelm
