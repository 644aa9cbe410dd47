#include "payables/U_NotaEntradaAcerto.h"

#include "framework/login/U_LoginFaturamento.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "payables/RegrasNotaEntradaAcerto.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {

db::Params chave(const char* nome, const QVariant& valor)
{
    db::Params p;
    p.set(QString::fromLatin1(nome), valor, db::FieldType::Float);
    return p;
}

} // namespace

TF_NotaEntradaAcerto::TF_NotaEntradaAcerto(TF_NotaEntradaDetalhe& editor)
    : TCF_NotaEntradaAcerto(&editor)
    , Editor(editor)
{
    dataset::Query* q = editor.Q_Acerto;
    using ui::FieldBinding;
    FieldBinding::lineEdit(E_OrdemCompra, q, QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    FieldBinding::lineEdit(E_Propriedade, q, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    FieldBinding::lineEdit(E_DescricaoPropriedade, q, QStringLiteral("DESCRICAO"));
    FieldBinding::numericEdit(E_ValorBruto, q, QStringLiteral("VALOR_BRUTO"));
    FieldBinding::numericEdit(E_IcmsOrigem, q, QStringLiteral("ICMS_ORIGEM"));
    FieldBinding::numericEdit(E_AliquotaFunrural, q, QStringLiteral("ALIQUOTA_FUNRURAL"));
    FieldBinding::numericEdit(E_ValorFunrural, q, QStringLiteral("VALOR_FUNRURAL"));
    FieldBinding::numericEdit(E_Adiantamento, q, QStringLiteral("VALOR_ADIANTAMENTO"));
    FieldBinding::numericEdit(E_Despesas, q, QStringLiteral("VALOR_DESPESAS"));
    FieldBinding::numericEdit(E_ValorLiquido, q, QStringLiteral("VALOR_LIQUIDO"));
    FieldBinding::lineEdit(E_NotaFiscalProdutor, q, QStringLiteral("NOTA_FISCAL_PRODUTOR"));
    FieldBinding::dateEdit(E_DataIcms, q, QStringLiteral("DATA_ICMS"));
    FieldBinding::lineEdit(E_EspecieIcms, q, QStringLiteral("ESPECIE_ICMS"));
    FieldBinding::lineEdit(E_CidadeIcms, q, QStringLiteral("CIDADE_ICMS"));
    connect(E_CidadeIcms, &QLineEdit::textEdited, E_CidadeIcms, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = E_CidadeIcms->cursorPosition();
            E_CidadeIcms->setText(t.toUpper());
            E_CidadeIcms->setCursorPosition(c);
        }
    });
    FirstTabField = E_OrdemCompra;

    const auto clique = [this](QAbstractButton* b, auto f) { connect(b, &QAbstractButton::clicked, this, ui::guarded(f)); };
    clique(B_OrdemCompra, [this] { B_OrdemCompraClick(); });
    clique(B_NotaFiscalProdutor, [this] { B_NotaFiscalProdutorClick(); });
    clique(B_LimpaNotaFiscalProdutor, [this] {
        E_NotaFiscalProdutor->clear();
        dataset::Query& q = *Editor.Q_Acerto;
        if (q.state() == dataset::State::Browse)
            q.edit();
        q.fieldByName(QStringLiteral("NOTA_FISCAL_PRODUTOR")).setValue(QString());
    });
    clique(B_IncluirLote, [this] { B_IncluirLoteClick(); });
    clique(B_ExcluirLote, [this] { B_ExcluirLoteClick(); });
    connect(VisualizaDadosReais, &QAction::triggered, this, ui::guarded([this] { VisualizaDadosReaisClick(); }));
    payables::desenho::LigaF3(E_OrdemCompra, B_OrdemCompra);
    payables::desenho::LigaF3(E_NotaFiscalProdutor, B_NotaFiscalProdutor);

    q->afterInsert = [this](dataset::Query& a) { padroes(a); };
    q->afterPost = [this](dataset::Query& a) { depoisDeGravar(a); };
    q->beforeDelete = [this](dataset::Query& a) {
        payables::ExcluiAdiantamentosAcerto(Database1(), a.fieldByName(QStringLiteral("ID_ACERTO")).value(),
                                            Editor.Sequencial());
        payables::RecalculaIcmsOrigemSemAcerto(Database1(), Editor.Sequencial(), a.fieldByName(QStringLiteral("ID_ACERTO")).value());
    };
}

TF_NotaEntradaAcerto::~TF_NotaEntradaAcerto()
{
    Editor.Q_Acerto->afterInsert = nullptr;
    Editor.Q_Acerto->afterPost = nullptr;
    Editor.Q_Acerto->beforeDelete = nullptr;
}

void TF_NotaEntradaAcerto::padroes(dataset::Query& q)
{
    const auto poe = [&q](const char* c, const QVariant& v) { q.fieldByName(QString::fromLatin1(c)).setValue(v); };
    poe("ID_ACERTO", ProximoSequencial("TRELM_PEC.SQ_ACERTO"));
    poe("DATA", QDateTime(QDate::currentDate(), QTime()));
    poe("USUARIO", UsuarioAtual());
    poe("SEQUENCIAL_NOTA_ENTRADA", Editor.Sequencial());
    poe("SITUACAO_ACERTO", QStringLiteral("C"));
    poe("VALOR_DESPESAS", 0);
    poe("ALIQUOTA_FUNRURAL", 0);
    const dataset::Query& nota = *Editor.Lista.MainTable;
    poe("ID_PROPRIEDADE_RURAL", nota.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).value());
    poe("DESCRICAO", nota.fieldByName(QStringLiteral("Propriedade Rural")).value());
}

void TF_NotaEntradaAcerto::FormShow()
{
    TCF_NotaEntradaAcerto::FormShow();
    dataset::Query& q = *Editor.Q_Acerto;
    E_Adiantamento->setEnabled(q.state() != dataset::State::Edit);
    E_Propriedade->setEnabled(false);
    B_Propriedade->setEnabled(false);
    reabreLotes();
    PageControl1->setCurrentWidget(TabGeral);
    const QString funrural =
        BuscaCampo("TRELM_PEC.PARAMETROS", "DESCRICAO_FUNRURAL", "CODIGO_EMPRESA", "", Editor.Empresa()).toString();
    L_ValorFunrural->setText(funrural);
    L_AliquotaFunrural->setText(QStringLiteral("Alíquota ") + funrural);
    L_Data->setText(QStringLiteral("Data: ") + q.fieldByName(QStringLiteral("DATA")).value().toDate().toString(QStringLiteral("dd/MM/yyyy")));
    L_Usuario->setText(QStringLiteral("Usuário: ") + q.fieldByName(QStringLiteral("USUARIO")).asString());
}

void TF_NotaEntradaAcerto::depoisDeGravar(dataset::Query& q)
{
    payables::AcertoNota a;
    a.idAcerto = q.fieldByName(QStringLiteral("ID_ACERTO")).value();
    a.notaEntrada = Editor.Sequencial();
    a.ordemCompra = q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).value();
    a.propriedade = q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).value();
    a.entidade = q.fieldByName(QStringLiteral("CODIGO_ENTIDADE")).value();
    if (a.entidade.isNull()) {
        // An invoice without a rural property (or a property without its entity) has no rancher:
        // no special regime, and the settlement is still saved.
        const db::Result dono =
            Database1().execute(QStringLiteral("SELECT E.CODIGO_ENTIDADE FROM TRELM_PEC.PROPRIEDADE_RURAL P, TRELM_VEN.ENTIDADE E\n"
                                               " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND E.ID_ENTIDADE = P.ID_ENTIDADE"),
                                chave("ID_PROPRIEDADE_RURAL", a.propriedade));
        if (dono.rowCount() > 0)
            a.entidade = dono.value(0, 0);
    }
    a.notasProdutor = q.fieldByName(QStringLiteral("NOTA_FISCAL_PRODUTOR")).asString();
    a.valorAdiantamento = q.fieldByName(QStringLiteral("VALOR_ADIANTAMENTO")).asFloat();
    a.valorFunrural = q.fieldByName(QStringLiteral("VALOR_FUNRURAL")).asFloat();
    a.empresa = Editor.Empresa();
    // A later post of the same row (after a lot action saved it, or a change) writes none.
    if (Editor.novo_acerto && !adiantamentosGravados_) {
        payables::GravaAdiantamentosAcerto(Database1(), a);
        adiantamentosGravados_ = true;
    }
    payables::GravaIcmsOrigem(Database1(), a);
}

void TF_NotaEntradaAcerto::Grava()
{
    // The advance rows written by the post belong to this save: when it fails they are rolled back
    // with it, and the next save has to write them again.
    const bool gravados = adiantamentosGravados_;
    try {
        TF_DetailGrid5::Grava();
    } catch (...) {
        adiantamentosGravados_ = gravados;
        throw;
    }
}

void TF_NotaEntradaAcerto::reabreLotes()
{
    Q_AcertoLote->close();
    Q_AcertoLote->setParam(QStringLiteral("ID_ACERTO"), Editor.Q_Acerto->fieldByName(QStringLiteral("ID_ACERTO")).value(),
                           db::FieldType::Float);
    Q_AcertoLote->open();
}

void TF_NotaEntradaAcerto::salvaLinha()
{
    const dataset::State estado = Editor.Q_Acerto->state();
    if (estado == dataset::State::Insert || estado == dataset::State::Edit) {
        Grava();
        Altera();
    }
}

void TF_NotaEntradaAcerto::B_OrdemCompraClick()
{
    E_OrdemCompra->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(
        QString::fromUtf8("SELECT O.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\",\n"
                          "       LPAD(E.CODIGO_ENTIDADE, 6, '0') || ' - ' || E.NOME \"Pecuarista\", O.SITUACAO \"Situação\"\n"
                          "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O\n"
                          "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"),
        1, 1, 4, pgWordSearch);
    if (escolhido.isNull())
        return;
    dataset::Query& q = *Editor.Q_Acerto;
    if (q.state() == dataset::State::Browse)
        q.edit();
    q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(escolhido);
}

void TF_NotaEntradaAcerto::B_NotaFiscalProdutorClick()
{
    E_NotaFiscalProdutor->setFocus();
    dataset::Query& q = *Editor.Q_Acerto;
    db::Params p = chave("ID_ORDEM_COMPRA_GADO", q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).value());
    QString sql = QString::fromUtf8(
        "SELECT N.NUMERO_NOTA_FISCAL_PRODUTOR \"NFP\", N.DATA_EMISSAO \"Data Emissão\", N.VALOR_TOTAL \"Valor Total\",\n"
        "       N.VALOR_ICMS \"Valor ICMS\"\n"
        "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
        " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    // The numbers already listed are left out, each bound on its own.
    const QString listados =
        payables::MarcadoresNotasProdutor(q.fieldByName(QStringLiteral("NOTA_FISCAL_PRODUTOR")).asString(), p);
    if (!listados.isEmpty())
        sql += QStringLiteral("\n   AND TO_CHAR(N.NUMERO_NOTA_FISCAL_PRODUTOR) NOT IN (%1)").arg(listados);
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch, QString(), p);
    if (escolhido.isNull())
        return;
    if (q.state() == dataset::State::Browse)
        q.edit();
    const QString atual = q.fieldByName(QStringLiteral("NOTA_FISCAL_PRODUTOR")).asString();
    q.fieldByName(QStringLiteral("NOTA_FISCAL_PRODUTOR"))
        .setValue(atual.isEmpty() ? escolhido.toString() : atual + QStringLiteral(", ") + escolhido.toString());
}

void TF_NotaEntradaAcerto::B_IncluirLoteClick()
{
    salvaLinha();
    dataset::Query& q = *Editor.Q_Acerto;
    db::Params p = chave("ID_ORDEM_COMPRA_GADO", q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).value());
    p.set(QStringLiteral("ID_ACERTO"), q.fieldByName(QStringLiteral("ID_ACERTO")).value(), db::FieldType::Float);
    const QVariant lote = F_PesquisaGlobal5().Open(
        QString::fromUtf8("SELECT L.ID_LOTE_ABATE \"Lote\", L.NUMERO_LOTE \"Número Lote\", L.SEQUENCIA \"Sequencia\",\n"
                          "       L.DATA \"Data\", L.ID_ORDEM_COMPRA_GADO \"Ordem de Compra\"\n"
                          "  FROM TRELM_PEC.LOTE_ABATE L\n"
                          " WHERE (NVL(:ID_ORDEM_COMPRA_GADO, 0) = 0 OR L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
                          "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "                    WHERE AL.ID_ACERTO = :ID_ACERTO AND AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE)"),
        1, 2, 3, pgWordSearch, QString(), p);
    if (lote.isNull())
        return;
    db::Params l = chave("ID_ACERTO", q.fieldByName(QStringLiteral("ID_ACERTO")).value());
    l.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Float);
    Database1().execute(QStringLiteral("INSERT INTO TRELM_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE)\n"
                                       "VALUES (TRELM_PEC.SQ_ACERTO_LOTE.NEXTVAL, :ID_ACERTO, :ID_LOTE_ABATE)"),
                        l);
    reabreLotes();
}

void TF_NotaEntradaAcerto::B_ExcluirLoteClick()
{
    if (Q_AcertoLote->isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir o registro?")))
        return;
    salvaLinha();
    Database1().execute(QStringLiteral("DELETE FROM TRELM_PEC.ACERTO_LOTE WHERE ID_ACERTO_LOTE = :ID_ACERTO_LOTE"),
                        chave("ID_ACERTO_LOTE", Q_AcertoLote->fieldByName(QStringLiteral("ID_ACERTO_LOTE")).value()));
    reabreLotes();
}

void TF_NotaEntradaAcerto::VisualizaDadosReaisClick()
{
    TF_LoginFaturamento login(this);
    ui::showModal(login);
    if (!login.conectou)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{L_AliquotaFunrural, E_AliquotaFunrural, L_Despesa, E_Despesas})
        w->setVisible(w->isHidden());
}

} // namespace trelm
