// The DIFAL pages of the line editor: the same fields and "Calcular" on the tax tab and on the
// complement tab, shown only for interstate and foreign CFOPs; the computation itself lives in
// DifalItemNota.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/trelm/Verificacoes.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/MonofasicoItemNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {

// Text for one DIFAL row: the stem of the control's name, its label and the line column it is
// bound to. Labels hold accented characters and are read as UTF-8, while the other two are plain
// ASCII read as Latin-1.
struct CampoDifal {
    const char *nome, *rotulo, *coluna;
};
// Both pages are built from this one table and the rows appear in this order, so a field added
// here shows up on both. The column names are also matched by text in paginaDifal to pick out the
// rows with special treatment.
const CampoDifal kCamposDifal[] = {
    {"Db_BaseCalcUFTermino", "Base Calc. UF Término", "BASE_CALCULO_ICMS_UF_DESTINO"},
    {"Db_AliquotaUFTermino", "Alíquota UF Término", "ALIQ_ICMS_INTERNA_UF_DESTINO"},
    {"Db_AliquotaReducaoUFTermino", "Alíquota Redução UF Término", "ALIQ_INT_REDUCAO_DEST_DIFAL"},
    {"Db_AliquotaInterEstadual", "Alíquota InterEstadual", "ALIQUOTA_ICMS_INTER"},
    {"Db_PercentualPartilha", "Percentual Partilha", "PERCENTUAL_ICMS_INTER_PART"},
    {"Db_ValorICMSInicio", "Valor ICMS Início", "VALOR_ICMS_INTER_UF_REM"},
    {"Db_ValorICMSTermino", "Valor ICMS Término", "VALOR_ICMS_INTER_UF_DESTINO"},
    {"Db_PercentualCombatePobreza", "Percentual Combate Pobreza", "PERCENTUAL_COMBATE_POBREZA"},
    {"Db_ValorCombatePobreza", "Valor Combate Pobreza", "VALOR_COMBATE_POBREZA"},
};

} // namespace

// Builds one DIFAL page, adds it to the given tab widget with its tab hidden, and hands its button
// back through botao. The suffix keeps the control names and the Campos keys of the two pages
// apart; without it the second page's entries would replace the first's.
QGroupBox* TF_Nota_Avulsa_Detalhe_Item::paginaDifal(QTabWidget* paginas, const char* nome, const char* sufixo, QPushButton*& botao)
{
    auto* pagina = new QGroupBox(paginas);
    pagina->setObjectName(QString::fromLatin1(nome));
    auto* f = new QFormLayout(pagina);
    for (const CampoDifal& c : kCamposDifal) {
        // With suffix "2", for instance, "Db_AliquotaUFTermino" becomes "Db_AliquotaUFTermino2",
        // which is both the control's name and its key in Campos.
        const QByteArray n = QByteArray(c.nome) + sufixo;
        QLineEdit* e = payables::desenho::edit(pagina, n.constData());
        // The two pages bind to the same columns of the same dataset, so they are two views of one
        // set of values and need no copying between them.
        ui::FieldBinding::numericEdit(e, cabecalho_.Q_Item_Servico, QString::fromLatin1(c.coluna));
        f->addRow(QString::fromUtf8(c.rotulo), e);
        Campos.insert(QString::fromLatin1(n), e);
        if (QLatin1String(c.coluna) == QLatin1String("ALIQUOTA_ICMS_INTER")) {
            // Set from the line's ICMS rate by the computation; never typed.
            e->setEnabled(false);
            f->setRowVisible(e, false);
        }
        // On leaving the destination rate, the value is read back from the dataset column and
        // checked. A refusal shows its message, returns the focus only if the field can take it,
        // and then aborts so that nothing after the exit goes on with the refused rate.
        if (QLatin1String(c.coluna) == QLatin1String("ALIQ_ICMS_INTERNA_UF_DESTINO"))
            sales_invoices::DefineSaidaCampo(*this, e, [this, e] {
                const auto recusa = sales_invoices::RecusaAliquotaDestino(valor("ALIQ_ICMS_INTERNA_UF_DESTINO").toDouble());
                if (!recusa)
                    return;
                ui::warning(*recusa);
                if (e->isEnabled() && e->isVisible())
                    e->setFocus();
                platform::silentAbort();
            });
    }
    botao = new QPushButton(QStringLiteral("Calcular"), pagina);
    botao->setObjectName(QStringLiteral("btnCalculoDifal") + QLatin1String(sufixo));
    f->addRow(botao);
    // The buttons of both pages lead to the same handler, since it works on the line's columns and
    // not on the controls of one page.
    connect(botao, &QPushButton::clicked, this, ui::guarded([this] { btnCalculoDifal1Click(); }));
    paginas->addTab(pagina, QStringLiteral("DIFAL"));
    // The tab stays out of the row until exibirAbaDifal finds a CFOP that calls for it.
    paginas->setTabVisible(paginas->indexOf(pagina), false);
    return pagina;
}

// Creates the tax page with suffix "1" and the complement page with suffix "2". The lookup in
// Campos has to come after the first call, which is what puts the field there.
void TF_Nota_Avulsa_Detalhe_Item::criaAbasDifal()
{
    TabDIFAL = paginaDifal(PageControlImpostos, "TabDIFAL", "1", btnCalculoDifal1);
    TabSheetDifal = paginaDifal(pcImpostosComplemento, "TabSheetDifal", "2", btnCalculoDifal2);
    Db_BaseCalcUFTermino1 = Campos.value(QStringLiteral("Db_BaseCalcUFTermino1"));
    // Only the tax page moves the focus when it is shown; the complement page has no such
    // connection here.
    connect(PageControlImpostos, &QTabWidget::currentChanged, this, ui::guarded([this] {
        if (PageControlImpostos->currentWidget() == TabDIFAL)
            TabDIFALShow();
    }));
}

// Reads the recipient from the note's customer and supplier codes and keeps it in
// destinatarioDifal. calcularDifal calls this only while that member is empty, so later
// calculations reuse what was loaded.
void TF_Nota_Avulsa_Detalhe_Item::Q_EntidadeOpen()
{
    destinatarioDifal = sales_invoices::LeDestinatarioDifal(*cabecalho_.Q_Item_Servico->session(), nota("CODIGO_CLIENTE"),
                                                            nota("CODIGO_FORNECEDOR"));
}

QString TF_Nota_Avulsa_Detalhe_Item::formaCalculoDifalGrupo()
{
    return sales_invoices::FormaCalculoDifalGrupo(*cabecalho_.Q_Item_Servico->session(), valor("CODIGO_PRODUTO"),
                                                  RegiaoUFCliente(nota("CODIGO_CLIENTE").toDouble()),
                                                  nota("SEQUENCIAL_CATEGORIA_PEDIDO"));
}

// Works on one page per call: the complement page when the tax tab is hidden and the complement
// tab is visible, otherwise the tax page, also when both tabs are visible or both hidden. The page
// not chosen keeps the state it had.
void TF_Nota_Avulsa_Detalhe_Item::exibirAbaDifal()
{
    QGroupBox* pagina = !PageControl1->isTabVisible(PageControl1->indexOf(tsImpostos)) &&
                                PageControl1->isTabVisible(PageControl1->indexOf(tsComplemento))
                            ? TabSheetDifal
                            : TabDIFAL;
    const bool mostra = sales_invoices::ExibeAbaDifal(valor("CODIGO_NATUREZA_OPERACAO").toString());
    pagina->setEnabled(mostra);
    auto* paginas = pagina == TabDIFAL ? PageControlImpostos : pcImpostosComplemento;
    paginas->setTabVisible(paginas->indexOf(pagina), mostra);
}

void TF_Nota_Avulsa_Detalhe_Item::TabDIFALShow()
{
    if (Db_BaseCalcUFTermino1->isEnabled() && Db_BaseCalcUFTermino1->isVisible())
        Db_BaseCalcUFTermino1->setFocus();
}

// Copies the line into a plain structure, lets CalculaDifal change it, and writes the results
// back. The destination's internal rate and its reduction are inputs only and are not among the
// columns written.
void TF_Nota_Avulsa_Detalhe_Item::calcularDifal()
{
    const auto d = [this](const char* c) { return valor(c).toDouble(); };
    sales_invoices::LinhaDifal l;
    l.icms = d("ICMS");
    l.base_calculo_icms = d("BASE_CALCULO_ICMS");
    l.valor_icms_nfe = d("VALOR_ICMS_NFE");
    l.valor_total = d("VALOR_TOTAL");
    l.base_calculo_icms_uf_destino = d("BASE_CALCULO_ICMS_UF_DESTINO");
    l.aliq_icms_interna_uf_destino = d("ALIQ_ICMS_INTERNA_UF_DESTINO");
    l.aliq_int_reducao_dest_difal = d("ALIQ_INT_REDUCAO_DEST_DIFAL");
    l.aliquota_icms_inter = d("ALIQUOTA_ICMS_INTER");
    l.percentual_icms_inter_part = d("PERCENTUAL_ICMS_INTER_PART");
    l.percentual_combate_pobreza = d("PERCENTUAL_COMBATE_POBREZA");
    l.valor_icms_inter_uf_rem = d("VALOR_ICMS_INTER_UF_REM");
    l.valor_icms_inter_uf_destino = d("VALOR_ICMS_INTER_UF_DESTINO");
    l.valor_combate_pobreza = d("VALOR_COMBATE_POBREZA");
    l.monofasica = sales_invoices::CaptionsMonofasicas(valor("CODIGO_SITUACAO_TRIBUTARIA").toString());
    if (!destinatarioDifal)
        Q_EntidadeOpen();
    const bool mensagem = sales_invoices::CalculaDifal(l, destinatarioDifal, formaCalculoDifalGrupo());
    // A line being browsed is put in edit only now, after the calculation, because define needs an
    // editable record.
    if (!editando())
        cabecalho_.Q_Item_Servico->edit();
    const std::pair<const char*, double> valores[] = {
        {"BASE_CALCULO_ICMS_UF_DESTINO", l.base_calculo_icms_uf_destino}, {"ALIQUOTA_ICMS_INTER", l.aliquota_icms_inter},
        {"PERCENTUAL_ICMS_INTER_PART", l.percentual_icms_inter_part},     {"PERCENTUAL_COMBATE_POBREZA", l.percentual_combate_pobreza},
        {"VALOR_ICMS_INTER_UF_REM", l.valor_icms_inter_uf_rem},           {"VALOR_ICMS_INTER_UF_DESTINO", l.valor_icms_inter_uf_destino},
        {"VALOR_COMBATE_POBREZA", l.valor_combate_pobreza}};
    // A null reads as 0, so comparing numbers alone would leave a null column untouched when the
    // result is 0. The second test makes that 0 be written, while a column already holding the
    // result is not set again.
    for (const auto& [campo, v] : valores)
        if (valor(campo).toDouble() != v || valor(campo).isNull())
            define(campo, v);
    define("FORMA_CALCULO_DIFAL", l.forma_calculo_difal);
    // The message waits until the values are on the line, so the user reads it with the new
    // figures in place.
    if (mensagem)
        ui::information(QString::fromUtf8(sales_invoices::kMensagemDifalGrupo));
}

// Only the three amounts are needed to decide whether to ask. When PerguntaRecalculoDifal says no,
// the message box is skipped and the calculation runs at once; when it asks, any answer other than
// Yes leaves the line as it is.
void TF_Nota_Avulsa_Detalhe_Item::btnCalculoDifal1Click()
{
    sales_invoices::LinhaDifal l;
    l.valor_icms_inter_uf_rem = valor("VALOR_ICMS_INTER_UF_REM").toDouble();
    l.valor_icms_inter_uf_destino = valor("VALOR_ICMS_INTER_UF_DESTINO").toDouble();
    l.valor_combate_pobreza = valor("VALOR_COMBATE_POBREZA").toDouble();
    if (sales_invoices::PerguntaRecalculoDifal(l) &&
        ui::messageBox(QString::fromUtf8("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."), QString(),
                       ui::Icon::Question, ui::Yes | ui::No) != ui::mrYes)
        return;
    calcularDifal();
}

// Repeats the calculation without asking after the quantity, weight or unit price has moved away
// from its remembered value. It only refreshes a DIFAL already on the line: with a base of 1000
// and a rate of 18 but a destination value of 0, nothing is recalculated.
void TF_Nota_Avulsa_Detalhe_Item::recalculaDifal()
{
    const bool mudou = valor("QUANTIDADE").toDouble() != old_quantidade || valor("PESO").toDouble() != old_peso ||
                       valor("VALOR_UNITARIO").toDouble() != old_unitario;
    if (mudou && editando() && valor("BASE_CALCULO_ICMS_UF_DESTINO").toDouble() > 0 &&
        valor("ALIQ_ICMS_INTERNA_UF_DESTINO").toDouble() > 0 && valor("VALOR_ICMS_INTER_UF_DESTINO").toDouble() > 0)
        calcularDifal();
}

} // namespace trelm
