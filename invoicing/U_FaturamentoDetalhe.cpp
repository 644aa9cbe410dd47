/*
 * Runs the settlement window of one purchase order, listing its settlements in Q_Acerto and the
 * current one's invoices in Q_ExibeNF. The constructor connects the query events and buttons and
 * creates the detail window; FormShow then loads the data in a fixed order. Adding, editing and
 * deleting pass through OperacaoAcerto, whose checks come before ManutencaoAcerto calls the detail
 * window or deletes. Inserts and posts on Q_Acerto come back here through its events, which fill
 * defaults and can abort. Order data is read from the main window's current row, so it follows
 * that window's position.
 */
#include "invoicing/U_FaturamentoDetalhe.h"

#include "framework/login/U_LoginFaturamento.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/Desenho.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/ListaFaturamento.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntradaAtalhos.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "sales_invoices/JanelasNotaAvulsa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace trelm {

using namespace invoicing;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The one registered window, shared by the whole program. The QPointer turns null by itself when
// the window is destroyed, so a stale address is not handed out.
QPointer<TF_FaturamentoDetalhe>& aberto()
{
    static QPointer<TF_FaturamentoDetalhe> janela;
    return janela;
}

// Money columns of the settlement list.
const char* const kCamposMoeda[] = {
    "VALOR_BRUTO",    "ICMS_ORIGEM",   "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO",    "VALOR_LIQUIDO_TELA", "VALOR_FUNRURAL",
    "VALOR_FUNDEPEC", "VALOR_BONUS_FIDELIDADE", "VALOR_BONUS_QUALIDADE", "Valor Total", "VALOR_INCENTIVO", "CUSTO_LIQUIDO",
    "CUSTO_TOTAL",    "VALOR_FUNDEINFRA", "VALOR_FUNDESA",  "TOTAL_PRECO_OC",   "VALOR_RESSARCIMENTO",
};
// Amounts shown with two decimals but without the "R$" prefix. Q_AcertoAfterOpen walks both lists
// and skips names that the query does not have.
const char* const kCamposValor[] = {"VALOR_DESPESAS", "VALOR_IRRF", "VALOR_CSLL", "BONUS_FIDELIDADE", "BONUS_QUALIDADE"};

// Empty or non-numeric text gives 0, which is why OperacaoAcerto can treat Categoria() == 0 as no
// category entered.
double numero(const QString& texto)
{
    return format::tryToFloat(texto.trimmed()).value_or(0);
}

} // namespace

// Null while no such window exists, so a caller has to test the result.
TF_FaturamentoDetalhe* TF_FaturamentoDetalhe::Aberto()
{
    return aberto().data();
}

TF_FaturamentoDetalhe::TF_FaturamentoDetalhe(TF_FaturamentoEntrada* principal, QWidget* parent)
    : TCF_FaturamentoDetalhe(parent)
    , principal_(principal)
{
    // Registered before the rest of the construction, so that the detail window's factory below
    // can already find this window through Aberto(). A later instance takes over the entry.
    aberto() = this;

    // Q_Acerto's events and its amounts around the stored ones.
    for (const char* campo : {"CUSTO_TOTAL", "CUSTO_LIQUIDO", "TOTAL_LIQUIDO", "VALOR_LIQUIDO_TELA"})
        Q_Acerto->addCalculatedField(QString::fromLatin1(campo), db::FieldType::Float);
    // Fills the four fields just added. They must exist before this handler runs, because it looks
    // them up by name.
    Q_Acerto->onCalcFields = [this](dataset::Query& q) { Q_AcertoCalcFields(q); };
    Q_Acerto->afterOpen = [this](dataset::Query&) { Q_AcertoAfterOpen(); };
    Q_Acerto->afterScroll = [this](dataset::Query&) { Q_AcertoAfterScroll(); };
    Q_Acerto->onNewRecord = [this](dataset::Query&) { Q_AcertoNewRecord(); };
    Q_Acerto->afterInsert = [this](dataset::Query&) { Q_AcertoAfterInsert(); };
    Q_Acerto->beforePost = [this](dataset::Query&) { Q_AcertoBeforePost(); };
    Q_Acerto->beforeDelete = [this](dataset::Query&) { Q_AcertoBeforeDelete(); };
    Q_Acerto->afterDelete = [this](dataset::Query&) { Q_AcertoAfterDelete(); };
    // An update error of a save leaves the row in editing: the record editor's save puts it back
    // into edit mode after undoing the transaction.
    Q_ExibeNF->afterOpen = [this](dataset::Query&) { Q_ExibeNFAfterOpen(); };

    // Colours: the settlement list by its state, the documents by their situation.
    ModeloAcerto->foreground = [this](int linha, int coluna) -> std::optional<QColor> {
        // Tested before the state colours so that the text stays readable on the selection
        // highlight.
        if (celulaComFoco(DBGrid1, linha, coluna))
            return QColor(Qt::white);
        const double encerrado = Q_Acerto->valueAt(linha, QStringLiteral("ENCERRADO")).toDouble();
        const double cancelado = Q_Acerto->valueAt(linha, QStringLiteral("CANCELADO")).toDouble();
        const double devolucao = Q_Acerto->valueAt(linha, QStringLiteral("DEVOLUCAO")).toDouble();
        // A closed settlement takes this colour only if it is neither cancelled nor marked in
        // DEVOLUCAO. With ENCERRADO = 1, CANCELADO = 0 and DEVOLUCAO = 1 both tests fail, and the
        // row gets the colour of the settlements not closed. The same happens to a cancelled one
        // with ENCERRADO = 0.
        if (encerrado == 1 && cancelado != 1 && devolucao == 0)
            return CorDoRotulo(L_Encerrados);
        if (encerrado == 1 && cancelado == 1)
            return CorDoRotulo(L_Cancelados);
        return CorDoRotulo(L_NaoEncerrados);
    };
    ModeloNF->foreground = [this](int linha, int coluna) -> std::optional<QColor> {
        if (celulaComFoco(DBGridDevolucoes, linha, coluna))
            return QColor(Qt::white);
        // The colours are taken from the legend labels, which FormShow paints from the database,
        // so legend and rows agree. A situation that matches none of the tests gets the colour of
        // the documents not issued.
        const QString situacao = Q_ExibeNF->valueAt(linha, QStringLiteral("SITUACAO")).toString();
        if (situacao == QLatin1String("A"))
            return CorDoRotulo(L_Emitidas);
        if (situacao == QLatin1String("C"))
            return CorDoRotulo(L_Canceladas);
        if (SituacaoDenegada(situacao))
            return CorDoRotulo(L_Denegadas);
        return CorDoRotulo(L_NaoEmitidas);
    };

    // Controls.
    connect(B_NovoAcerto, &QToolButton::clicked, this, ui::guarded([this] { OperacaoAcerto(Operacao::Novo); }));
    connect(B_AlteraAcerto, &QToolButton::clicked, this, ui::guarded([this] { OperacaoAcerto(Operacao::Altera); }));
    connect(B_ExcluiAcerto, &QToolButton::clicked, this, ui::guarded([this] { OperacaoAcerto(Operacao::Exclui); }));
    // A double click goes through the same checks as the edit button.
    connect(DBGrid1->view(), &QTableView::doubleClicked, this, ui::guarded([this] { OperacaoAcerto(Operacao::Altera); }));
    connect(DBGridDevolucoes->view(), &QTableView::doubleClicked, this, ui::guarded([this] { DBGridDevolucoesDblClick(); }));
    connect(B_DocumentosFinanceiros, &QToolButton::clicked, this, ui::guarded([this] { B_DocumentosFinanceirosClick(); }));
    connect(B_Email, &QToolButton::clicked, this, ui::guarded([this] { B_EmailClick(); }));
    connect(B_Detalhes, &QToolButton::clicked, this, ui::guarded([this] { B_DetalhesClick(); }));
    connect(B_Encerrar, &QToolButton::clicked, this, ui::guarded([this] { B_EncerrarClick(); }));
    connect(B_eDoc, &QToolButton::clicked, this, ui::guarded([this] { B_eDocClick(); }));
    connect(B_Bonus, &QToolButton::clicked, this, ui::guarded([this] { B_BonusClick(); }));
    connect(B_Parametros, &QToolButton::clicked, this, ui::guarded([this] {
                // The advance-deduction dialog works on the current settlement through the detail.
                auto* detalhe = qobject_cast<TF_ItemFaturamentoDetalhe*>(F_ItemFaturamentoDetalhe.data());
                // The cast also gives null when no detail window was created, so the button then
                // does nothing, as it does on an empty list.
                if (!detalhe || Q_Acerto->isEmpty())
                    return;
                TF_FaturamentoDetalheDesconto parametros(TF_FaturamentoDetalheDesconto::AcertoComum(detalhe), this);
                ui::showModal(parametros);
            }));
    connect(B_CategoriaEntrada, &QToolButton::clicked, this, ui::guarded([this] { B_CategoriaEntradaClick(); }));
    auto* f3 = new QAction(E_CategoriaEntrada);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // Limits F3 to the moments when the category field itself has the focus, leaving the key free
    // elsewhere in the window.
    f3->setShortcutContext(Qt::WidgetShortcut);
    E_CategoriaEntrada->addAction(f3);
    connect(f3, &QAction::triggered, this, ui::guarded([this] { B_CategoriaEntradaClick(); }));
    DefineOnExit(E_CategoriaEntrada, [this](QWidget*) { E_CategoriaEntradaExit(); });
    DefineOnExit(E_DataEmissao, [this](QWidget*) { E_DataEmissaoExit(); });
    DefineOnExit(CB_MeioPagamentoSefaz, [this](QWidget*) { CB_MeioPagamentoSefazExit(); });
    // Entered, clicked, closed or left: the description follows the chosen code.
    connect(CB_MeioPagamentoSefaz, &QComboBox::activated, this, ui::guarded([this] { CB_MeioPagamentoSefazExit(); }));
    connect(E_DescMeioPagamento, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // setText moves the cursor to the end, so its position is put back; otherwise a letter
        // typed in the middle would send the next one to the end. setText does not emit
        // textEdited, so this handler does not call itself.
        const int cursor = E_DescMeioPagamento->cursorPosition();
        E_DescMeioPagamento->setText(texto.toUpper());
        E_DescMeioPagamento->setCursorPosition(cursor);
    });
    connect(Atalhos1, &QAction::triggered, this, ui::guarded([this] { Atalhos1Click(); }));

    // Creation: the parameters, the order's payment terms and the detail window.
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaOrdem(), db::FieldType::Integer);
    Q_Parametros->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), OrdemCompra(), db::FieldType::Integer);
    // Opened before the payment terms, because FORMA_CALCULO_VENCIMENTO decides which date their
    // query receives.
    Q_Parametros->open();
    E_DataEmissao->setDate(DataServidor().date());
    const QString calculo = Q_Parametros->isEmpty()
                                ? QString()
                                : Q_Parametros->fieldByName(QStringLiteral("FORMA_CALCULO_VENCIMENTO")).asString();
    QVariant faturamento;
    // "A" takes the order's "Data Abate" and "F" the issue date, which was just set to the
    // server's date. Any other setting, or no parameters at all, falls back to "Data Embarque".
    if (calculo == QLatin1String("A"))
        faturamento = CampoOrdem(QStringLiteral("Data Abate"));
    else if (calculo == QLatin1String("F"))
        faturamento = QDateTime(E_DataEmissao->date(), QTime());
    else
        faturamento = CampoOrdem(QStringLiteral("Data Embarque"));
    Q_FormaPagamentoOC->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), OrdemCompra(), db::FieldType::Integer);
    // A missing date is passed on as a null parameter and not converted into an invalid date.
    Q_FormaPagamentoOC->setParam(QStringLiteral("DATA_FATURAMENTO"), faturamento.isNull() ? QVariant() : faturamento.toDateTime(),
                                 db::FieldType::DateTime);
    Q_FormaPagamentoOC->open();
    // Created last, since the factory receives this window with its queries already opened.
    // Without a registered factory the pointer stays null, and ManutencaoAcerto tests for that
    // before using it.
    if (const auto& fabrica = Janelas_Acerto().itemFaturamentoDetalhe)
        F_ItemFaturamentoDetalhe = fabrica(this);
}

TF_FaturamentoDetalhe::~TF_FaturamentoDetalhe()
{
    // Deleted here and not left to Qt's clean-up of children, which runs after this class's own
    // members are gone. The detail side reads this window's queries, so it has to go first.
    delete F_ItemFaturamentoDetalhe.data();
    // A newer window may have registered itself meanwhile, and its entry must survive.
    if (aberto() == this)
        aberto() = nullptr;
}

QVariant TF_FaturamentoDetalhe::CampoOrdem(const QString& campo) const
{
    if (!principal_ || !principal_->MainTable->isActive() || principal_->MainTable->isEmpty())
        return QVariant();
    dataset::Field* f = principal_->MainTable->findField(campo);
    return f ? f->value() : QVariant();
}

QVariant TF_FaturamentoDetalhe::OrdemCompra() const { return CampoOrdem(QStringLiteral("Número Ordem Compra")); }
QVariant TF_FaturamentoDetalhe::EmpresaOrdem() const { return CampoOrdem(QStringLiteral("Empresa")); }

double TF_FaturamentoDetalhe::Categoria() const { return numero(E_CategoriaEntrada->text()); }

QString TF_FaturamentoDetalhe::CodigoSefaz() const
{
    // Without a selection the code is an empty text, not that of the first item.
    return CB_MeioPagamentoSefaz->currentIndex() < 0 ? QString() : CB_MeioPagamentoSefaz->currentData().toString();
}

QString TF_FaturamentoDetalhe::DescricaoSefaz() const { return E_DescMeioPagamento->text(); }

QVariant TF_FaturamentoDetalhe::acertoAtual(const QString& campo) const
{
    // On an empty list the result is null, which reads as 0 or as empty text, so callers can ask
    // without testing first. With a row present the name must be a field of Q_Acerto, as
    // fieldByName is used here and not findField.
    if (!Q_Acerto->isActive() || Q_Acerto->isEmpty())
        return QVariant();
    return Q_Acerto->fieldByName(campo).value();
}

bool TF_FaturamentoDetalhe::celulaComFoco(const ui::DataGrid* grade, int linha, int coluna) const
{
    // Only the selected cell is drawn on the highlight; the rest of its row keeps its colour.
    return grade->view()->hasFocus() && linha == grade->model()->query()->recNo() &&
           coluna == grade->view()->currentIndex().column();
}

int TF_FaturamentoDetalhe::contaLotes(const QVariant& idAcerto) const
{
    // Counted in the database on every call, so OperacaoAcerto sees batches removed in the detail
    // between its two counts.
    return int(Database1()
                   .execute(acerto_sql::ContaLotesAcerto(), db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float))
                   .value(0, 0)
                   .toLongLong());
}

// --- showing ------------------------------------------------------------------------------

void TF_FaturamentoDetalhe::FormShow()
{
    TCF_FaturamentoDetalhe::FormShow();
    const QVariant empresa = EmpresaOrdem();
    // The numbering mask, the NF-e settings and Q_Parametro go by the company selected in the main
    // window, which can differ from the order's. Without a main window both values are null.
    const QVariant selecionada = principal_ ? principal_->EmpresaSelecionada() : empresa;
    // 1. The document-number mask.
    Q_NotaEntradaParametro->close();
    Q_NotaEntradaParametro->setParam(QStringLiteral("CODIGO_EMPRESA"), selecionada, db::FieldType::Integer);
    Q_NotaEntradaParametro->open();
    // Has to be read before Q_ExibeNF is opened, because Q_ExibeNFAfterOpen puts this mask on the
    // invoice number.
    mascara_numero_documento = Q_NotaEntradaParametro->isEmpty()
                                   ? QString()
                                   : Q_NotaEntradaParametro->fieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO")).asString();
    // 2. The documents' legend from the database.
    const std::pair<const char*, QLabel*> legendas[] = {
        {"D", L_NaoEmitidas}, {"A", L_Emitidas}, {"C", L_Canceladas}, {"R", L_Denegadas}};
    for (const auto& [situacao, rotulo] : legendas) {
        const LegendaSituacao l = DescricaoSituacaoTelas(QString::fromLatin1(situacao));
        rotulo->setText(l.texto);
        // The painted colour is also the source of the row colours in the invoice list.
        PintaRotulo(rotulo, l.cor);
    }
    // 3. PIS/COFINS method and the key of "Atalhos".
    vMetodoPisCofins = BuscaConfig("METODO_PIS_COFINS").toString();
    const QString funcao = principal_ && principal_->Q_Parametros->isActive() && !principal_->Q_Parametros->isEmpty()
                               ? principal_->Q_Parametros->fieldByName(QStringLiteral("FUNCAO")).asString()
                               : QString();
    // An empty FUNCAO gives an empty key sequence, which leaves the action without a shortcut.
    Atalhos1->setShortcut(QKeySequence::fromString(funcao.trimmed(), QKeySequence::PortableText));
    // 4. NF-e parameters.
    const db::Result nfe = Database1().execute(acerto_sql::ParametrosNFe(),
                                               db::Params().set("CODIGO_EMPRESA", selecionada, db::FieldType::Integer));
    // The three settings are read by position, so they depend on the column order of
    // ParametrosNFe. No row for the company sets all three to 0.
    utiliza_nfe = nfe.rowCount() ? nfe.value(0, 0).toInt() : 0;
    tipo_ambiente = nfe.rowCount() ? nfe.value(0, 1).toInt() : 0;
    tipo_emissor = nfe.rowCount() ? nfe.value(0, 2).toInt() : 0;
    // 5. and 6.
    ValorRandomico = platform::random::next(400);
    // Cleared on each showing, since the same window object would otherwise carry over values from
    // the previous one.
    gerando_acerto = false;
    adiantamento = 0;
    adiantamento_compra = 0;
    // 7. The settlements.
    Q_Acerto->close();
    Q_Acerto->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), OrdemCompra(), db::FieldType::Integer);
    Q_Acerto->open();
    // Needs the settlement opened just above, whose invoice number is the parameter.
    if (!Q_Acerto->isEmpty()) {
        Q_NotaEntrada->close();
        Q_NotaEntrada->setParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")),
                                db::FieldType::Float);
        Q_NotaEntrada->open();
    }
    // 8.
    Q_Parametros->close();
    // Reopened with the company and order that the constructor bound.
    Q_Parametros->open();
    Q_CodSEFAZ->close();
    Q_CodSEFAZ->open();
    // Puts the query into insert state. CB_MeioPagamentoSefazExit writes the chosen code and
    // description into this record and skips the write in browse state.
    Q_CodSEFAZ->append();
    Q_PgtoSEFAZ->close();
    Q_PgtoSEFAZ->open();
    CB_MeioPagamentoSefaz->clear();
    // The user sees the full description while the code is kept as the item's data, which is what
    // posicionaSefaz searches and CodigoSefaz returns.
    for (int i = 0; i < Q_PgtoSEFAZ->recordCount(); ++i)
        CB_MeioPagamentoSefaz->addItem(Q_PgtoSEFAZ->valueAt(i, QStringLiteral("DESCRICAO_COMPLETA")).toString(),
                                       Q_PgtoSEFAZ->valueAt(i, QStringLiteral("CODIGO")));
    // 9. The entry category.
    const QVariant categoria = acertoAtual(QStringLiteral("SEQ_CATEGORIA_ENTRADA_ACERTO"));
    // The settlement's own category comes first, then CATEGORIA_A_PRAZO from the parameters, and
    // without parameters the field is left empty. The number is shown as an integer, so a stored
    // 12.0 appears as "12".
    E_CategoriaEntrada->setText(
        !categoria.isNull() ? QString::number(categoria.toLongLong())
                            : (Q_Parametros->isEmpty() ? QString()
                                                       : Q_Parametros->fieldByName(QStringLiteral("CATEGORIA_A_PRAZO")).asString()));
    // Must follow the filling of the combo box: while that is enabled, this call selects the
    // category's payment means in it by code, and an empty list would have no match.
    E_CategoriaEntradaExit();
    desconto_pf = 0;
    // 10. and 11.
    abreEntidade();
    // Uses the list opened in step 7, so the buttons match whether a settlement exists.
    HabilitaBotoes();
    // 12. The dates.
    E_DataEmissao->setDate(DataServidor().date());
    // Setting the date from code does not count as leaving the field, so the entry date is derived
    // by calling the handler directly.
    E_DataEmissaoExit();
    // 13.
    AbreNotasFiscais();
    // A different query from Q_Parametros, despite the similar name: this one is bound to the
    // selected company and supplies PROGRAMA_BONUS for the next step.
    Q_Parametro->close();
    Q_Parametro->setParam(QStringLiteral("CODIGO_EMPRESA"), selecionada, db::FieldType::Integer);
    Q_Parametro->open();
    // 14. The bonus button.
    const bool bonus = CampoOrdem(QStringLiteral("PARTICIPA_PROGRAMA_BONUS")).toDouble() == 1 && !Q_Parametro->isEmpty() &&
                       Q_Parametro->fieldByName(QStringLiteral("PROGRAMA_BONUS")).asFloat() == 1;
    // Shown only when the order takes part in the bonus programme and the company runs it. It can
    // be pressed only while the order has no settlement yet.
    B_Bonus->setVisible(bonus);
    B_Bonus->setEnabled(Q_Acerto->isEmpty());
    // 15. The close button follows the current settlement.
    AtualizaBotaoEncerrar();
    // 16. The invoice's SEFAZ payment means.
    if (!Q_Acerto->isEmpty()) {
        // Comes after the category's proposal of step 9 so that what the invoice itself holds
        // replaces it.
        const auto [codigo, descricao] = BuscaFormaPgtoSefazNota(acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
        posicionaSefaz(codigo, descricao);
    }
    // Carries the final choice into the Q_CodSEFAZ record, whichever of the steps above made it.
    CB_MeioPagamentoSefazExit();
}

void TF_FaturamentoDetalhe::abreEntidade()
{
    // Looks up the order's owner as an entity of type 3. ManutencaoAcerto reads an empty result as
    // an owner not registered as supplier and then refuses a new settlement.
    Q_Entidade->close();
    Q_Entidade->setParam(QStringLiteral("ID_ENTIDADE"), CampoOrdem(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")), db::FieldType::Float);
    Q_Entidade->setParam(QStringLiteral("CODIGO_TIPO_ENTIDADE"), 3, db::FieldType::Integer);
    Q_Entidade->open();
}

void TF_FaturamentoDetalhe::Q_AcertoAfterOpen()
{
    const QString moeda = QStringLiteral("R$ ##,###,##0.00");
    for (const char* campo : kCamposMoeda)
        if (dataset::Field* f = Q_Acerto->findField(QString::fromUtf8(campo)))
            f->displayFormat = moeda;
    for (const char* campo : kCamposValor)
        if (dataset::Field* f = Q_Acerto->findField(QString::fromLatin1(campo)))
            f->displayFormat = QStringLiteral("##,###,##0.00");
    for (const char* campo : {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEINFRA"})
        Q_Acerto->fieldByName(QString::fromLatin1(campo)).displayFormat = QStringLiteral("##,###,##0.00 %");
    Q_Acerto->fieldByName(QStringLiteral("ALIQUOTA_FUNDEPEC")).displayFormat = QStringLiteral("##,###,##0.0000");
    CB_NFTerceiros->setChecked(acertoAtual(QStringLiteral("ACERTO_PESSOA_JURIDICA")).toDouble() == 1);
    // The payment means can be chosen only before the first settlement exists.
    // E_CategoriaEntradaExit relies on this state: with the combo box disabled it does not propose
    // another one.
    CB_MeioPagamentoSefaz->setEnabled(Q_Acerto->isEmpty());
    E_DescMeioPagamento->setEnabled(Q_Acerto->isEmpty());
    CB_MeioPagamentoSefazExit();
}

void TF_FaturamentoDetalhe::Q_AcertoAfterScroll()
{
    if (Q_Acerto->isEmpty())
        return;
    // A row without a category description leaves the typed category in place.
    if (!acertoAtual(QStringLiteral("DESCRICAO_CATEGORIA")).toString().trimmed().isEmpty()) {
        QVariant categoria = acertoAtual(QStringLiteral("SEQ_CATEGORIA_ENTRADA_ACERTO"));
        // The category saved on the settlement is preferred, and the second column is used only
        // when that is null.
        if (categoria.isNull())
            categoria = acertoAtual(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
        E_CategoriaEntrada->setText(categoria.isNull() ? QString() : QString::number(categoria.toLongLong()));
        E_CategoriaEntradaExit();
    }
    // While the window is not yet visible the invoices are not read here; FormShow opens them
    // itself in step 13.
    if (isVisible())
        AbreNotasFiscais();
    AtualizaBotaoEncerrar();
}

void TF_FaturamentoDetalhe::Q_AcertoCalcFields(dataset::Query& q)
{
    auto v = [&q](const char* campo) { return q.fieldByName(QString::fromUtf8(campo)).asFloat(); };
    // With TOTAL_PRECO_OC 10000, a quality bonus of 200, a loyalty bonus of 100 and the other two
    // at 0, the total cost is 10300. Less 20 FUNDESA, 30 FUNDEINFRA and 150 FUNRURAL, the net cost
    // is 10100, which is also stored as TOTAL_LIQUIDO.
    const double custoTotal = v("TOTAL_PRECO_OC") + v("ICMS_ORIGEM") + v("VALOR_BONUS_QUALIDADE") + v("VALOR_BONUS_FIDELIDADE") +
                              v("VALOR_INCENTIVO");
    const double custoLiquido = custoTotal - v("VALOR_FUNDESA") - v("VALOR_FUNDEINFRA") - v("VALOR_FUNRURAL");
    q.fieldByName(QStringLiteral("CUSTO_TOTAL")).setValue(custoTotal);
    q.fieldByName(QStringLiteral("CUSTO_LIQUIDO")).setValue(custoLiquido);
    q.fieldByName(QStringLiteral("TOTAL_LIQUIDO")).setValue(custoLiquido);
    // Copied as a variant, so a null net value stays null on the screen field and does not become
    // 0.
    q.fieldByName(QStringLiteral("VALOR_LIQUIDO_TELA")).setValue(q.fieldByName(QStringLiteral("VALOR_LIQUIDO")).value());
}

void TF_FaturamentoDetalhe::AtivaQueryAcerto()
{
    // Read before closing, because acertoAtual returns null on a closed query. It lets the same
    // settlement be found again after the reload; on an empty list there is nothing to find.
    const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
    Q_Acerto->close();
    Q_Acerto->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), OrdemCompra(), db::FieldType::Integer);
    Q_Acerto->open();
    if (!id.isNull())
        Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
}

void TF_FaturamentoDetalhe::HabilitaBotoes()
{
    // An order can hold several settlements, so adding stays possible while the other three
    // buttons need a current row.
    const bool comAcerto = Q_Acerto->isActive() && !Q_Acerto->isEmpty();
    for (QToolButton* b : {B_AlteraAcerto, B_ExcluiAcerto, B_DocumentosFinanceiros})
        b->setEnabled(comAcerto);
    B_NovoAcerto->setEnabled(true);
}

void TF_FaturamentoDetalhe::AbreNotasFiscais()
{
    Q_ExibeNF->close();
    // Without a current settlement the parameter is bound as null, replacing the id of the
    // previous one.
    Q_ExibeNF->setParam(QStringLiteral("ID_ACERTO"), acertoAtual(QStringLiteral("ID_ACERTO")), db::FieldType::Float);
    Q_ExibeNF->open();
}

void TF_FaturamentoDetalhe::DBGridDevolucoesDblClick()
{
    if (!Q_ExibeNF->isActive() || Q_ExibeNF->isEmpty())
        return;
    auto coluna = [this](const char* nome) { return Q_ExibeNF->fieldByName(QString::fromLatin1(nome)).asString(); };
    // The live outgoing return invoice only: a cancelled one recorded on the settlement is not its note.
    if (coluna("ENTRADASAIDA") != QLatin1String("S") || coluna("TIPO_NOTA") != QLatin1String("D") ||
        coluna("SITUACAO") == QLatin1String("X"))
        return;
    // The note to open comes from the settlement, not from the clicked row, which only decides
    // whether it may be opened. Both null and 0 mean that there is none.
    const QVariant nota = acertoAtual(QStringLiteral("SEQ_NOTA_SAIDA_DEVOLUCAO"));
    if (nota.isNull() || nota.toDouble() == 0)
        return;
    const auto& abre = Janelas_Acerto().abreNotaSaida;
    if (!abre) {
        JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloNotaAvulsaDetalhe));
        return;
    }
    abre(this, EmpresaOrdem(), nota);
    // The note may have been changed, closed or sent meanwhile.
    AbreNotasFiscais();
}

void TF_FaturamentoDetalhe::Q_ExibeNFAfterOpen()
{
    if (BuscaConfig("CODIGO_PAIS_EMPRESA").toDouble() == 5860) {
        dataset::Field& nota = Q_ExibeNF->fieldByName(QStringLiteral("NOTA"));
        // The same mask serves for display and editing. For other country codes both properties
        // are left as they are.
        nota.displayFormat = mascara_numero_documento;
        nota.editMask = mascara_numero_documento;
    }
    Q_ExibeNF->fieldByName(QStringLiteral("VALOR_TOTAL")).displayFormat = QStringLiteral("##,###,##0.00");
}

// --- entry data ---------------------------------------------------------------------------

void TF_FaturamentoDetalhe::E_CategoriaEntradaExit()
{
    L_CategoriaEntrada->setText(DescricaoCategoriaEntrada(Categoria()));
    // A payment means is proposed only while the combo box is enabled, that is, while the order
    // has no settlement. Moving through existing settlements therefore changes the category text
    // but not the payment means.
    if (!E_CategoriaEntrada->text().trimmed().isEmpty() && CB_MeioPagamentoSefaz->isEnabled()) {
        const auto [codigo, descricao] = BuscaFormaPgtoSefazCategoria(Categoria());
        posicionaSefaz(codigo, descricao);
        CB_MeioPagamentoSefazExit();
    }
}

void TF_FaturamentoDetalhe::B_CategoriaEntradaClick()
{
    E_CategoriaEntrada->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(acerto_sql::CategoriasPesquisa(), 1, 2, 1, pgWordSearch);
    // A null result means that nothing was picked, and the typed category stays.
    if (escolhido.isNull())
        return;
    E_CategoriaEntrada->setText(QString::number(escolhido.toLongLong()));
    // setText does not trigger the exit handler, so the description and the payment means are
    // brought up to date here.
    E_CategoriaEntradaExit();
}

void TF_FaturamentoDetalhe::posicionaSefaz(const QString& codigo, const QString& descricao)
{
    // An unknown code gives index -1, which clears the selection, and CodigoSefaz then returns an
    // empty text.
    CB_MeioPagamentoSefaz->setCurrentIndex(CB_MeioPagamentoSefaz->findData(codigo));
    E_DescMeioPagamento->setText(descricao.toUpper());
}

void TF_FaturamentoDetalhe::CB_MeioPagamentoSefazExit()
{
    // "99" is the one code for which the description field is enabled.
    HabilitaCampoCor(E_DescMeioPagamento, CodigoSefaz() == QLatin1String("99"));
    // This can run before FormShow has appended the record, for example from Q_AcertoAfterOpen,
    // and is then limited to the field above.
    if (Q_CodSEFAZ->isActive() && Q_CodSEFAZ->state() != dataset::State::Browse) {
        Q_CodSEFAZ->fieldByName(QStringLiteral("COD_SEFAZ")).setValue(CodigoSefaz());
        Q_CodSEFAZ->fieldByName(QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ")).setValue(DescricaoSefaz());
    }
}

void TF_FaturamentoDetalhe::E_DataEmissaoExit()
{
    const bool anterior = !Q_Parametros->isEmpty() &&
                          Q_Parametros->fieldByName(QStringLiteral("DATA_ENTRADA_INFERIOR_SAIDA")).asFloat() == 1;
    // With the parameter at 1, an issue date on the 10th gives an entry date on the 9th; otherwise
    // both are the same day.
    E_DataEntrada->setDate(E_DataEmissao->date().addDays(anterior ? -1 : 0));
}

double TF_FaturamentoDetalhe::TotalNotasPessoaJuridica(const QVariant& idAcerto) const
{
    // The namespace prefix is required: inside the class the bare name would find this method
    // itself. The same holds for the other wrappers below.
    return invoicing::TotalNotasPessoaJuridica(idAcerto);
}

double TF_FaturamentoDetalhe::CategoriaContabiliza() const { return invoicing::CategoriaContabiliza(Categoria()); }

bool TF_FaturamentoDetalhe::ValidaCategoriaEntrada() const { return invoicing::ValidaCategoriaEntrada(Categoria()); }

bool TF_FaturamentoDetalhe::ValidaCodFormaPgtoSefaz(const QString& codigo, const QString& descricao) const
{
    return invoicing::ValidaCodFormaPgtoSefaz(codigo, descricao);
}

bool TF_FaturamentoDetalhe::ValidaValorTitulosPagar(bool alertar, const QVariant& idAcerto)
{
    // Adds the situation, company and category from the window's current state, so the caller
    // supplies only the settlement and whether to show a message.
    return invoicing::ValidaValorTitulosPagar(alertar, idAcerto, acertoAtual(QStringLiteral("SITUACAO")).toString(),
                                            principal_ ? principal_->EmpresaSelecionada() : EmpresaOrdem(), Categoria());
}

// --- the settlement operations -----------------------------------------------------------------

void TF_FaturamentoDetalhe::OperacaoAcerto(Operacao operacao)
{
    // 1. A settlement closed (or released) meanwhile is read again.
    if (!Q_Acerto->isEmpty()) {
        const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
        const db::Result r = Database1().execute(acerto_sql::EncerradoAcerto(),
                                                 db::Params().set("ID_ACERTO", id, db::FieldType::Float));
        // The reload matters for what follows, since ManutencaoAcerto decides on a deletion by the
        // ENCERRADO value of the loaded row.
        if (r.rowCount() && r.value(0, 0).toDouble() != acertoAtual(QStringLiteral("ENCERRADO")).toDouble())
            AtivaQueryAcerto();
    }
    // 2. to 4. Entry category and SEFAZ payment means.
    if (Categoria() == 0 && acertoAtual(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble() == 0) {
        ui::messageBox(QStringLiteral("Atenção! Informe a Categoria de Entrada!"), kAtencao, ui::Icon::Warning);
        E_CategoriaEntrada->setFocus();
        return;
    }
    // A failed check in this group moves the focus to the field to correct and returns before any
    // record is touched.
    if (!ValidaCategoriaEntrada()) {
        E_CategoriaEntrada->setFocus();
        return;
    }
    if (!ValidaCodFormaPgtoSefaz(CodigoSefaz(), DescricaoSefaz())) {
        E_DescMeioPagamento->setFocus();
        return;
    }
    // 5. Producer invoices whose ICMS differs from their items.
    if (!CB_NFTerceiros->isChecked()) {
        Q_ValidaICMSNFP->close();
        Q_ValidaICMSNFP->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), OrdemCompra(), db::FieldType::Integer);
        Q_ValidaICMSNFP->open();
        // One such invoice is enough to stop the operation, and deleting is stopped as well as
        // adding and editing. Settlements ticked as third-party invoices skip the check.
        if (!Q_ValidaICMSNFP->isEmpty()) {
            ui::error(QStringLiteral("Atenção! Essa Ordem de Compra possui Notas do Produtor com divergência de valor na Base e Valor "
                                     "de ICMS! A soma dos valores dos itens não conferem com a nota! Por favor, verifique!"));
            return;
        }
    }
    // 6. A legal-entity rancher's registration must be active.
    if (operacao == Operacao::Novo) {
        const db::Result r = Database1().execute(
            acerto_sql::DadosPecuarista(),
            db::Params()
                .set("ID_PROPRIEDADE_RURAL", CampoOrdem(QStringLiteral("ID_PROPRIEDADE_RURAL")), db::FieldType::Float)
                .set("ID_PECUARISTA", CampoOrdem(QStringLiteral("ID_PECUARISTA")), db::FieldType::Float));
        // The registry is asked only for type "J"; other ranchers, or no row at all, go on without
        // it.
        if (r.rowCount() && r.value(0, "TIPO_ENTIDADE").toString() == QLatin1String("J")) {
            // A result of 1 stops the operation as not active. A result of -1 stops it too, so a
            // legal entity cannot be settled while the lookup fails; other results go on.
            const int situacao = ConsultaCNPJ(r.value(0, "CPF_CNPJ").toString(), r.value(0, "UF").toString(), EmpresaOrdem());
            if (situacao == 1) {
                ui::warning(QStringLiteral("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente."));
                return;
            }
            if (situacao == -1) {
                ui::warning(QStringLiteral("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. "
                                           "Por favor, tente novamente mais tarde."));
                return;
            }
        }
    }
    // 7.
    if (operacao == Operacao::Altera)
        CB_NFTerceiros->setChecked(acertoAtual(QStringLiteral("ACERTO_PESSOA_JURIDICA")).toDouble() == 1);
    // 8. Its slaughter batches go first, in the detail.
    if (operacao == Operacao::Exclui) {
        const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
        // With batches present, the edit operation is opened from here and the batches are counted
        // again afterwards. If they are gone the deletion continues in the same call, otherwise it
        // ends. The nested call does not come back to this branch, because it runs as Altera.
        if (contaLotes(id) > 0) {
            ui::messageBox(QStringLiteral("Atenção!\rAntes de Excluir este Acerto é necessário excluir os Lotes Abatidos relacionados "
                                          "a este Acerto."),
                           kAtencao, ui::Icon::Warning);
            OperacaoAcerto(Operacao::Altera);
            if (contaLotes(id) > 0)
                return;
        }
    }
    // 9. Transfer purchases.
    if (CampoOrdem(QStringLiteral("COMPRA_TRANSFERENCIA")).toDouble() == 1) {
        // "No" is the default button, so confirming a transfer takes a deliberate choice.
        if (ui::messageBox(QStringLiteral("Esta Ordem de Compra está marcada como Transferência. Confirma esta Operação?"), kAtencao,
                           ui::Icon::Warning, ui::Yes | ui::No, ui::No) != ui::mrYes)
            return;
        // Empty parameters read as 0 and stop at the next test, which is why the commitment can be
        // read further down without testing for them again.
        const double especie = Q_Parametros->isEmpty() ? 0 : Q_Parametros->fieldByName(QStringLiteral("ESPECIE_TRANSFERENCIA")).asFloat();
        if (especie == 0) {
            ui::error(QStringLiteral("ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "));
            return;
        }
        // The commitment checked is the transfer commitment itself (not the species' code).
        const double empenho = Q_Parametros->fieldByName(QStringLiteral("EMPENHO_TRANSFERENCIA")).asFloat();
        if (empenho == 0) {
            ui::error(QStringLiteral("ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "));
            return;
        }
        if (!ValidaEmpenhoTransferencia(empenho))
            return;
    }
    // 10. and 11.
    ManutencaoAcerto(operacao);
    // The first settlement of an order switches the bonus off, and deleting the last one makes it
    // available again.
    B_Bonus->setEnabled(Q_Acerto->isEmpty());
    HabilitaBotoes();
}

void TF_FaturamentoDetalhe::ManutencaoAcerto(Operacao operacao)
{
    // Its destructor runs on every way out of this method, including the early returns and an
    // exception from an aborted save. The work is wrapped in ui::guard because an exception
    // leaving a destructor would end the program.
    struct Depois {
        TF_FaturamentoDetalhe* janela;
        ~Depois()
        {
            ui::guard([this] {
                janela->HabilitaBotoes();
                janela->AbreNotasFiscais();
            });
        }
    } depois{this};
    // Read again for each operation so that a supplier registered since the window was shown is
    // recognised.
    abreEntidade();
    switch (operacao) {
    case Operacao::Novo:
        if (Q_Entidade->isEmpty()) {
            ui::information(QStringLiteral("É necessário cadastrar o Pecuarista como Fornecedor! "));
            return;
        }
        // "N" marks a new settlement and "A" an edited one. Q_AcertoBeforePost reads the mark when
        // it decides whether to take the invoice number from the record.
        situacao_acerto = QStringLiteral("N");
        if (!F_ItemFaturamentoDetalhe) {
            JanelaIndisponivel(QString::fromUtf8(kTituloItemFaturamentoDetalhe));
            return;
        }
        // The detail works on Q_Acerto itself, so a record inserted or posted there raises the
        // events connected in the constructor.
        F_ItemFaturamentoDetalhe->NovoRegistro(*Q_Acerto);
        return;
    case Operacao::Altera:
        situacao_acerto = QStringLiteral("A");
        if (nota_entrada == 0)
            nota_entrada = acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble();
        if (!F_ItemFaturamentoDetalhe) {
            JanelaIndisponivel(QString::fromUtf8(kTituloItemFaturamentoDetalhe));
            return;
        }
        F_ItemFaturamentoDetalhe->AlteraRegistro(*Q_Acerto);
        return;
    case Operacao::Exclui:
        // OperacaoAcerto has just compared this value with the database, so a settlement closed
        // from elsewhere in the meantime is refused here.
        if (acertoAtual(QStringLiteral("ENCERRADO")).toDouble() != 0) {
            ui::information(QStringLiteral("Exclusão não permitida! Nota já impressa!"));
            return;
        }
        // Both invoice numbers are kept before the deletion, because the row is no longer there
        // after the reload below.
        nota_entrada = acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble();
        nota_entrada_complemento = acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_COMPLEMENTO")).toDouble();
        ExcluiAcertoAberto(acertoAtual(QStringLiteral("ID_ACERTO")), acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")),
                           acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_COMPLEMENTO")));
        // The deletion was given ids and not the query, so the list has to be read again to drop
        // the row.
        AtivaQueryAcerto();
        return;
    }
}

// --- Q_Acerto's record events ----------------------------------------------------------------

void TF_FaturamentoDetalhe::Q_AcertoNewRecord()
{
    Q_Acerto->fieldByName(QStringLiteral("VALOR_INCENTIVO")).setValue(0);
}

void TF_FaturamentoDetalhe::Q_AcertoAfterInsert()
{
    dataset::Query& q = *Q_Acerto;
    // The id is drawn when the record is inserted, not when it is posted, so it is known while the
    // settlement is still being edited. A cancelled insert leaves a gap in the sequence.
    q.fieldByName(QStringLiteral("ID_ACERTO")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACERTO"));
    q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(OrdemCompra());
    // A null time with a valid date gives midnight, so both columns hold plain dates. The entry
    // date was derived from the issue date in E_DataEmissaoExit.
    q.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(E_DataEmissao->date(), QTime()));
    q.fieldByName(QStringLiteral("DATA_ENTRADA")).setValue(QDateTime(E_DataEntrada->date(), QTime()));
    q.fieldByName(QStringLiteral("USUARIO")).setValue(UsuarioAtual());
    q.fieldByName(QStringLiteral("SITUACAO_ACERTO")).setValue(QStringLiteral("C"));
    for (const char* campo : {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEPEC", "VALOR_ADIANTAMENTO",
                              "VALOR_LIQUIDO", "VALOR_DESPESAS", "ADIANTAMENTO_COMPRA", "SUBTOTALIZA"})
        q.fieldByName(QString::fromLatin1(campo)).setValue(0);
    // Stays null when the materials parameters are not available; Q_AcertoBeforePost tries the
    // same default again for a null value.
    QVariant padrao;
    if (principal_ && principal_->Q_ParametrosMateriais->isActive() && !principal_->Q_ParametrosMateriais->isEmpty())
        padrao = principal_->Q_ParametrosMateriais->fieldByName(QStringLiteral("DEVOLUCAO_FINANCEIRA_DEFAULT")).value();
    q.fieldByName(QStringLiteral("DEVOLUCAO_FINANCEIRA")).setValue(padrao);
    // The tick box is recorded at this moment, and Q_AcertoBeforePost goes by the recorded value,
    // not by the box.
    q.fieldByName(QStringLiteral("ACERTO_PESSOA_JURIDICA")).setValue(CB_NFTerceiros->isChecked() ? 1 : 0);
}

void TF_FaturamentoDetalhe::Q_AcertoBeforePost()
{
    dataset::Query& q = *Q_Acerto;
    auto campo = [&q](const char* nome) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
    // 1. The rancher's supplier code.
    if (q.state() == dataset::State::Insert) {
        // Done on insert only, so an edited settlement keeps its stored supplier code. If none is
        // found the code is 0.
        const db::Result r = Database1().execute(acerto_sql::FornecedorEntidade(),
                                                 db::Params().set("CODIGO_ENTIDADE", campo("CODIGO_ENTIDADE").value(), db::FieldType::Float));
        campo("CODIGO_FORNECEDOR").setValue(r.rowCount() ? r.value(0, 0) : QVariant(0));
    }
    // 2. and 3. The commitments of cash and term payables.
    for (const char* config : {"EMPENHO_A_VISTA", "EMPENHO_A_PRAZO"}) {
        // Both settings must exist, even if the settlement pays in just one of the two ways. The
        // test is for null, so a configured 0 passes.
        if (BuscaConfig(TrechoSQL::doPrograma(QString::fromLatin1(config))).isNull()) {
            ui::error(QStringLiteral("Por favor parametrize no trelm.config_trelm o campo %1! Processo interrompido.")
                          .arg(QString::fromLatin1(config)));
            platform::silentAbort();
        }
    }
    // 4. Paid payables keep the settlement as it is.
    if (invoicing::TituloBaixadoAcerto(true, campo("ID_ACERTO").value()))
        platform::silentAbort();
    const bool pessoaJuridica = campo("ACERTO_PESSOA_JURIDICA").asFloat() == 1;
    // 5. What the detail's legal-entity invoice fields hold (shown only).
    if (pessoaJuridica && NotaPJ) {
        const NotaPessoaJuridica nf = NotaPJ();
        auto poe = [&](const char* nome, const QString& valor) {
            // An empty entry leaves the field as it was. The complement block below differs: once
            // a complement is flagged, its three fields are written even when empty.
            if (!valor.trimmed().isEmpty())
                campo(nome).setAsString(valor);
        };
        poe("NOTA_ENTRADA", nf.nota);
        poe("ESPECIE_NOTA_ENTRADA", nf.especie);
        poe("SERIE_NOTA_ENTRADA", nf.serie);
        poe("VALOR_TOTAL_NOTA_ENTRADA", nf.valor);
        poe("VALOR_TOTAL_NOTA_COMPLEMENTO", nf.valorComplemento);
        if (nf.complemento) {
            campo("NOTA_ENTRADA_COMPLEMENTO").setAsString(nf.notaComplemento);
            campo("ESPECIE_NOTA_COMPLEMENTO").setAsString(nf.especieComplemento);
            campo("SERIE_NOTA_COMPLEMENTO").setAsString(nf.serieComplemento);
        }
    }
    // 6. How returns are paid back.
    const double somaDevolucao = Q_Parametros->isEmpty() ? 0
                                                         : Q_Parametros->fieldByName(QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA")).asFloat();
    // For a settlement with own invoices and the parameter at 0, or without parameters, "SD"
    // replaces whatever was chosen. In the other cases a stored choice is kept and only a null one
    // receives the default.
    if (!pessoaJuridica && somaDevolucao == 0)
        campo("DEVOLUCAO_FINANCEIRA").setValue(QStringLiteral("SD"));
    else if (campo("DEVOLUCAO_FINANCEIRA").isNull() && principal_ && !principal_->Q_ParametrosMateriais->isEmpty())
        campo("DEVOLUCAO_FINANCEIRA").setValue(principal_->Q_ParametrosMateriais->fieldByName(QStringLiteral("DEVOLUCAO_FINANCEIRA_DEFAULT")).value());
    // 7.
    if (situacao_acerto == QLatin1String("A") && nota_entrada == 0)
        nota_entrada = campo("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    // 8. No issue date before the company's own invoices already issued.
    const QDate emissao = E_DataEmissao->date();
    // An issue date equal to the server's needs no query. With an issue date on the 5th and an own
    // invoice already dated the 7th, the save is refused.
    if (emissao != DataServidor().date() && !pessoaJuridica) {
        const db::Result r = Database1().execute(acerto_sql::NotasPosteriores(),
                                                 db::Params()
                                                     .set("CODIGO_EMPRESA", EmpresaOrdem(), db::FieldType::Float)
                                                     .set("DATA", QDateTime(emissao, QTime()), db::FieldType::DateTime));
        if (r.value(0, 0).toLongLong() > 0) {
            ui::error(QStringLiteral("Data de Faturamento não permitida!  Já existem notas emitidas com data superior a ") +
                      format::dateToStr(emissao) + QStringLiteral("!"));
            platform::silentAbort();
        }
    }
    // 9. The advance against the gross value.
    const double liquido = campo("VALOR_LIQUIDO").asFloat(), adiantamentoAcerto = campo("VALOR_ADIANTAMENTO").asFloat();
    const double despesas = campo("VALOR_DESPESAS").asFloat(), bruto = campo("VALOR_BRUTO").asFloat();
    // With a gross value of 1000, an advance of 900 and expenses of 200, the net value is negative
    // and 1100 exceeds 1000, so the message is considered. With an advance of 800 the sum is
    // exactly 1000 and the save goes on.
    if (liquido <= 0 && adiantamentoAcerto > 0 && adiantamentoAcerto + despesas > bruto) {
        const db::Result r = Database1().execute(acerto_sql::LotesAbertosOrdem(),
                                                 db::Params().set("ID_ORDEM_COMPRA_GADO", campo("ID_ORDEM_COMPRA_GADO").value(),
                                                                  db::FieldType::Float));
        const QString texto = MensagemAdiantamentoBruto(adiantamentoAcerto, despesas, bruto, int(r.value(0, 0).toLongLong()));
        // The message function also weighs the number of open batches, and an empty text means
        // that the save may continue despite the excess.
        if (!texto.isEmpty()) {
            ui::error(texto);
            platform::silentAbort();
        }
    }
}

void TF_FaturamentoDetalhe::Q_AcertoBeforeDelete()
{
    // Aborting here keeps the row, since this event comes before the deletion.
    if (invoicing::TituloBaixadoAcerto(true, acertoAtual(QStringLiteral("ID_ACERTO"))))
        platform::silentAbort();
}

void TF_FaturamentoDetalhe::Q_AcertoAfterDelete()
{
    gerando_acerto = false;
    B_Bonus->setEnabled(Q_Acerto->isEmpty());
}

// --- closing ---------------------------------------------------------------------------------

bool TF_FaturamentoDetalhe::ValidaDescontoAdiantamento()
{
    // The early returns let the window close: the order has no advances, the current settlement
    // has no gross value, something has already been deducted, or the parameter does not demand a
    // deduction. The question is asked only when none of these holds.
    const db::Params ordem = db::Params().set("ID_ORDEM_COMPRA_GADO", OrdemCompra(), db::FieldType::Float);
    if (Database1().execute(acerto_sql::AdiantamentosOrdem(), ordem).value(0, 0).toDouble() <= 0)
        return true;
    if (acertoAtual(QStringLiteral("VALOR_BRUTO")).toDouble() <= 0)
        return true;
    if (Database1().execute(acerto_sql::AdiantamentosDescontados(), ordem).value(0, 0).toDouble() > 0)
        return true;
    if (Q_Parametros->isEmpty() || Q_Parametros->fieldByName(QStringLiteral("OBRIGATORIO_DESC_ADIANTAMENTO")).asFloat() != 1)
        return true;
    struct Relista {
        // Reloads the list after either answer, and also if the deletion fails with an exception.
        TF_FaturamentoDetalhe* janela;
        ~Relista() { ui::guard([this] { janela->AtivaQueryAcerto(); }); }
    } relista{this};
    if (ui::messageBox(QStringLiteral("ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). Deseja "
                                      "Cancelar?"),
                       kAtencao, ui::Icon::Warning, ui::Yes | ui::No) == ui::mrYes)
        ExcluiAcerto();
    // Even after "Yes" the window stays open, now with the reloaded list. If no settlement is
    // left, the gross value reads as 0 and the next attempt to close passes this check.
    return false;
}

void TF_FaturamentoDetalhe::ExcluiAcerto()
{
    // Works on the whole order and not just on the current settlement, unlike the Exclui branch of
    // ManutencaoAcerto.
    invoicing::ExcluiAcerto(OrdemCompra());
}

bool TF_FaturamentoDetalhe::FormCloseQuery()
{
    // The second check runs only if the first one passes, so a refused closing does not go on to
    // it.
    return ValidaDescontoAdiantamento() && VerificarAcertoPessoaJuridica();
}

void TF_FaturamentoDetalhe::FormClose()
{
    TCF_FaturamentoDetalhe::FormClose();
    Database1().execute(acerto_sql::LimpaTempAdiantamento());
}

// --- return invoices ---------------------------------------------------------------------------

void TF_FaturamentoDetalhe::ExcluiNotaDevolucao()
{
    // The deletion works on the database by settlement id, so the invoice list has to be reopened
    // to show it. The two methods below follow the same pattern.
    invoicing::ExcluiNotaDevolucao(acertoAtual(QStringLiteral("ID_ACERTO")));
    AbreNotasFiscais();
}

void TF_FaturamentoDetalhe::ExcluiNotaDevolucaoEntrada()
{
    invoicing::ExcluiNotaDevolucaoEntrada(acertoAtual(QStringLiteral("ID_ACERTO")));
    AbreNotasFiscais();
}

void TF_FaturamentoDetalhe::ExcluiNotaDevolucaoSaida()
{
    invoicing::ExcluiNotaDevolucaoSaida(acertoAtual(QStringLiteral("ID_ACERTO")));
    AbreNotasFiscais();
}

// --- the other buttons -------------------------------------------------------------------------

void TF_FaturamentoDetalhe::B_DocumentosFinanceirosClick()
{
    if (!validaDocumentos())
        return;
    const auto& fabrica = Janelas_Acerto().rFaturamentoEntrada;
    // Other windows are reached through entries in Janelas_Acerto that may be unset, in which case
    // the user gets a message with the window's title.
    if (!fabrica) {
        JanelaIndisponivel(QString::fromUtf8(kTituloRFaturamentoEntrada));
        return;
    }
    // Deleted at the end of this method even though it receives this window when created; a
    // destroyed Qt child removes itself from its parent, so it is not deleted twice.
    std::unique_ptr<QDialog> janela(fabrica(this));
    ui::showModal(*janela);
    AbreNotasFiscais();
}

void TF_FaturamentoDetalhe::B_DetalhesClick()
{
    const auto& abre = Janelas_Acerto().abreOrdemCompra;
    if (!abre) {
        JanelaIndisponivel(QString::fromUtf8(kTituloOrdemCompraDetalhe));
        return;
    }
    abre(this, EmpresaOrdem(), CampoOrdem(QStringLiteral("ID_LINHA_PRODUCAO")), OrdemCompra());
}

void TF_FaturamentoDetalhe::B_BonusClick()
{
    // Reopened on every click so that the permission is judged by its present state. No employee
    // row counts as no permission.
    Q_Funcionario->close();
    Q_Funcionario->open();
    if (Q_Funcionario->isEmpty() || Q_Funcionario->fieldByName(QStringLiteral("ALTERAR_PROGRAMA_BONUS")).asFloat() != 1) {
        ui::error(QStringLiteral("Funcionário sem permissão para esta Operação!"));
        return;
    }
    const auto& fabrica = Janelas_Acerto().bonus;
    if (!fabrica) {
        JanelaIndisponivel(QString::fromUtf8(kTituloBonus));
        return;
    }
    std::unique_ptr<QDialog> janela(fabrica(this));
    ui::showModal(*janela);
}

void TF_FaturamentoDetalhe::Atalhos1Click()
{
    TF_LoginFaturamento login(this);
    ui::showModal(login);
    // Both a successful login and the main window are needed, since the shortcuts window belongs
    // to the latter.
    if (!login.conectou || !principal_)
        return;
    TF_FaturamentoEntradaAtalhos* atalhos = principal_->F_FaturamentoEntradaAtalhos;
    // Set before showing, so the window appears with its buttons already in this state. It is
    // opened with show(), not modally, so this window remains usable beside it.
    atalhos->HabilitaBotoes(false, false);
    atalhos->show();
    atalhos->raise();
}

} // namespace trelm
