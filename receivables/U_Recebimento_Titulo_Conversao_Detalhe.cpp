#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "receivables/ConversaoTitulo.h"

#include <QAction>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace trelm {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

bool editando(const dataset::Query& q) { return q.state() == dataset::State::Insert || q.state() == dataset::State::Edit; }

const char* const kEmpresas =
    "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM TRELM_FIS.EMPRESA "
    "WHERE TRELM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 AND UPPER(RAZAO_SOCIAL) LIKE '%' || UPPER(:WordSearch) || '%' "
    "ORDER BY RAZAO_SOCIAL";
const char* const kEmpresa = "SELECT RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO";
} // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::Codigo TF_Recebimento_Titulo_Conversao_Detalhe::codigo(
    const char* nome, const char* campo, const char* campoDescricao, const QString& sqlPesquisa, int resultado,
    const QString& sqlDescricao)
{
    Codigo c;
    c.edit = new QLineEdit(Corpo);
    c.edit->setObjectName(QString::fromLatin1(nome));
    // Room for a whole code (an expense item or accounting account has eight digits or more):
    // the description beside it takes what is left.
    c.edit->setMinimumWidth(c.edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    c.botao = new QToolButton(Corpo);
    c.botao->setObjectName(QStringLiteral("b_") + QString::fromLatin1(nome));
    c.botao->setText(QStringLiteral("..."));
    c.descricao = new QLabel(Corpo);
    c.descricao->setObjectName(QStringLiteral("Lb_") + QString::fromLatin1(nome));
    const QString nomeCampo = QString::fromLatin1(campo);
    if (QByteArray(campo) == "CODIGO_ESPECIE")
        ui::FieldBinding::lineEdit(c.edit, &destinos_, nomeCampo);
    else
        ui::FieldBinding::numericEdit(c.edit, &destinos_, nomeCampo);
    auto* f3 = new QAction(c.edit);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    c.edit->addAction(f3);
    QToolButton* botao = c.botao;
    connect(f3, &QAction::triggered, this, [botao] {
        if (botao->isEnabled())
            botao->click();
    });
    QLabel* descricao = c.descricao;
    QLineEdit* edit = c.edit;
    const QString campoDesc = campoDescricao ? QString::fromLatin1(campoDescricao) : QString();
    auto sai = [this, descricao, sqlDescricao, campoDesc, nomeCampo] {
        const QVariant valor = destinos_.fieldByName(nomeCampo).value();
        QString texto;
        if (!valor.isNull() && !valor.toString().trimmed().isEmpty()) {
            const db::Result r = Database1().execute(sqlDescricao, db::Params().set(QStringLiteral("CODIGO"), valor));
            texto = r.rowCount() ? r.value(0, 0).toString() : QString();
        }
        descricao->setText(texto);
        if (!campoDesc.isEmpty() && editando(destinos_))
            destinos_.fieldByName(campoDesc).setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
    };
    DefineOnExit(c.edit, [sai](QWidget*) { sai(); });
    connect(c.botao, &QToolButton::clicked, this, ui::guarded([this, sqlPesquisa, resultado, nomeCampo, edit, sai] {
                TF_PesquisaGlobal pesquisa(this);
                pesquisa.Query.setSql(sqlPesquisa);
                pesquisa.ResultField = resultado;
                pesquisa.WordSearch = sqlPesquisa.contains(QStringLiteral(":WordSearch"));
                if (sqlPesquisa.contains(QStringLiteral(":EMPRESA")))
                    pesquisa.Query.setParam(QStringLiteral("EMPRESA"), destinos_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                                            db::FieldType::Float);
                const QVariant escolhido = pesquisa.Open();
                if (escolhido.isNull())
                    return;
                if (!editando(destinos_))
                    destinos_.edit();
                destinos_.fieldByName(nomeCampo).setValue(escolhido);
                edit->setFocus();
                sai();
            }));
    return c;
}

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(dataset::Query& destinos, QWidget* parent)
    : TF_DetailGrid2(parent)
    , destinos_(destinos)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    plano_contas_unificado = BuscaConfig("PLANO_CONTAS_UNIFICADO").toInt();
    auto* f = new QFormLayout(Corpo);
    auto linha = [&](const QString& rotulo, const Codigo& c) {
        auto* w = new QWidget(Corpo);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(c.edit);
        h->addWidget(c.botao);
        h->addWidget(c.descricao, 1);
        f->addRow(rotulo, w);
    };
    Local = codigo("Local", "CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_EMPRESA_ORIGEM", u(kEmpresas), 2, u(kEmpresa));
    linha(QStringLiteral("Local"), Local);
    DBEdit_Numero = new QLineEdit(Corpo);
    DBEdit_Numero->setObjectName(QStringLiteral("DBEdit_Numero"));
    ui::FieldBinding::lineEdit(DBEdit_Numero, &destinos_, QStringLiteral("NUMERO_TITULO"));
    f->addRow(u("Número"), DBEdit_Numero);
    DBText_Chave = new QLabel(Corpo);
    DBText_Chave->setObjectName(QStringLiteral("DBText_Chave"));
    f->addRow(QStringLiteral("Chave"), DBText_Chave);
    DBText_Cliente = new QLabel(Corpo);
    DBText_Cliente->setObjectName(QStringLiteral("DBText_Cliente"));
    f->addRow(QStringLiteral("Cliente"), DBText_Cliente);
    // Under the unified chart an item is an accounting account: only the leaf accounts of the
    // title's company or of its head company are offered.
    const QString contas = plano_contas_unificado != 1
        ? QString()
        : u("AND E.CODIGO_EMPENHO IN (SELECT C.CONTA FROM TRELM_FIS.CONTA_CONTABIL C "
            "WHERE (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F "
            "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0) ");
    Empenho = codigo("Empenho", "CODIGO_EMPENHO", "DESCRICAO_EMPENHO",
                     u("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TRELM_GER.EMPENHO E, TRELM_GER.GRUPO_EMPENHO G "
                       "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') ")
                         + contas + u("AND UPPER(E.DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY E.CODIGO_EMPENHO"),
                     2, u("SELECT DESCRICAO FROM TRELM_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO"));
    linha(plano_contas_unificado == 1 ? u("Conta Contábil") : QStringLiteral("Empenho"), Empenho);
    Banco = codigo("Banco", "CODIGO_BANCO", nullptr,
                   u("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TRELM_FIN.BANCO "
                     "WHERE UPPER(NOME) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY NOME"),
                   2, u("SELECT NOME FROM TRELM_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO"));
    linha(QStringLiteral("Banco"), Banco);
    Empresa = codigo("Empresa", "CODIGO_EMPRESA", nullptr, u(kEmpresas), 2, u(kEmpresa));
    linha(QStringLiteral("Empresa"), Empresa);
    Especie = codigo("Especie", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO",
                     u("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TRELM_FIN.ESPECIE_TITULO ORDER BY DESCRICAO"), 2,
                     u("SELECT DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO"));
    linha(u("Espécie"), Especie);
    Agente = codigo("Agente", "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE",
                    u("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM TRELM_FIN.REPRESENTANTE "
                      "WHERE UPPER(RAZAO_SOCIAL) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY RAZAO_SOCIAL"),
                    2, u("SELECT RAZAO_SOCIAL FROM TRELM_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO"));
    linha(QStringLiteral("Agente"), Agente);
    EspecieCobranca = codigo("EspecieCobranca", "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA",
                             u("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_FIN.ESPECIE_COBRANCA "
                               "WHERE UPPER(DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY DESCRICAO"),
                             1, u("SELECT DESCRICAO FROM TRELM_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :CODIGO"));
    linha(u("Espécie Cobrança"), EspecieCobranca);
    auto data = [&](const char* nome, const char* campo, const QString& rotulo) {
        QDateEdit* d = NovoCampoData(Corpo, QString::fromLatin1(nome));
        ui::FieldBinding::dateEdit(d, &destinos_, QString::fromLatin1(campo));
        f->addRow(rotulo, d);
        return d;
    };
    auto numero = [&](const char* nome, const char* campo, const QString& rotulo) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QString::fromLatin1(nome));
        ui::FieldBinding::numericEdit(e, &destinos_, QString::fromLatin1(campo));
        f->addRow(rotulo, e);
        return e;
    };
    DBDateEdit_Emissao = data("DBDateEdit_Emissao", "DATA_EMISSAO", u("Emissão"));
    DBDateEdit_VencimentoOriginal = data("DBDateEdit_VencimentoOriginal", "DATA_VENCIMENTO_ORIGINAL", QStringLiteral("Vencimento Original"));
    DBDateEdit_Vencimento = data("DBDateEdit_Vencimento", "DATA_VENCIMENTO", QStringLiteral("Vencimento"));
    DBEdit_Valor = numero("DBEdit_Valor", "VALOR", QStringLiteral("Valor"));
    DBEdit_Multa = numero("DBEdit_Multa", "MULTA", QStringLiteral("Multa"));
    DBEdit_Mora = numero("DBEdit_Mora", "MORA_DIARIA", u("Mora Diária"));
    DBEdit_Desconto = numero("DBEdit_Desconto", "DESCONTO", QStringLiteral("Desconto"));
    DBDateEdit_Desconto = data("DBDateEdit_Desconto", "DATA_DESCONTO", u("%  até"));
    Moeda = codigo("Moeda", "CODIGO_INDICE", "DESCRICAO_INDICE",
                   u("SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM TRELM_FIN.INDICE ORDER BY DESCRICAO"), 2,
                   u("SELECT DESCRICAO FROM TRELM_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO"));
    linha(QStringLiteral("Moeda"), Moeda);
    // Leaving "Moeda" shows the amounts in the currency's own format.
    DefineOnExit(Moeda.edit, [this, descricao = OnExitDe(Moeda.edit)](QWidget* w) {
        if (descricao)
            descricao(w);
        const QVariant indice = destinos_.fieldByName(QStringLiteral("CODIGO_INDICE")).value();
        const QString mascara =
            indice.isNull() ? QString() : BuscaCampo("TRELM_FIN.INDICE", "MASCARA", "CODIGO_INDICE", "", indice).toString();
        if (mascara.trimmed().isEmpty())
            return;
        for (const char* c : {"VALOR", "MULTA", "DESPESAS"})
            destinos_.fieldByName(QString::fromLatin1(c)).displayFormat = mascara;
    });
    DBEdit_Despesas = numero("DBEdit_Despesas", "DESPESAS", QStringLiteral("Despesas"));
    DBEdit_TituloBanco = new QLineEdit(Corpo);
    DBEdit_TituloBanco->setObjectName(QStringLiteral("DBEdit_TituloBanco"));
    ui::FieldBinding::lineEdit(DBEdit_TituloBanco, &destinos_, QStringLiteral("NUMERO_TITULO_BANCO"));
    f->addRow(u("Nº Título Banco"), DBEdit_TituloBanco);
    DBMemo_Observacao = new QPlainTextEdit(Corpo);
    DBMemo_Observacao->setObjectName(QStringLiteral("DBMemo_Observacao"));
    ui::FieldBinding::memo(DBMemo_Observacao, &destinos_, QStringLiteral("OBSERVACAO"));
    f->addRow(u("Observação"), DBMemo_Observacao);
    DefineOnExit(DBDateEdit_VencimentoOriginal, [this](QWidget*) { VencimentoOriginalExit(); });
    DefineOnExit(DBEdit_Desconto, [this](QWidget*) { DescontoExit(); });
    destinos_.beforePost = [this](dataset::Query& q) { antesDeGravar(q); };
    FirstTabField = Local.edit;
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    DBText_Chave->setText(destinos_.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString());
    DBText_Cliente->setText(destinos_.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString() + QStringLiteral(" - ")
                            + destinos_.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString());
    for (Codigo* c : {&Local, &Empresa, &Especie, &Agente, &EspecieCobranca, &Empenho, &Banco, &Moeda})
        if (auto saida = OnExitDe(c->edit))
            saida(c->edit);
    DBDateEdit_Vencimento->setEnabled(destinos_.state() != dataset::State::Insert
                                      || !destinos_.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).isNull());
    DBDateEdit_Desconto->setEnabled(destinos_.fieldByName(QStringLiteral("DESCONTO")).asFloat() != 0);
    Local.edit->setFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::VencimentoOriginalExit()
{
    if (destinos_.state() != dataset::State::Insert)
        return;
    destinos_.fieldByName(QStringLiteral("DATA_VENCIMENTO"))
        .setValue(destinos_.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).value());
    DBDateEdit_Vencimento->setEnabled(false);
    Moeda.edit->setFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DescontoExit()
{
    const bool comDesconto = destinos_.fieldByName(QStringLiteral("DESCONTO")).asFloat() != 0;
    if (!comDesconto && editando(destinos_))
        destinos_.fieldByName(QStringLiteral("DATA_DESCONTO")).clear();
    DBDateEdit_Desconto->setEnabled(comDesconto);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::antesDeGravar(dataset::Query& q)
{
    if (const auto falta = receivables::PrimeiroCampoFaltante(q, receivables::CamposObrigatoriosDestino())) {
        ui::error(falta->mensagem);
        QWidget* campo = falta->campo == QLatin1String("VALOR") ? static_cast<QWidget*>(DBEdit_Valor)
                         : falta->campo == QLatin1String("DATA_VENCIMENTO") && DBDateEdit_Vencimento->isEnabled()
                             ? static_cast<QWidget*>(DBDateEdit_Vencimento)
                             : static_cast<QWidget*>(DBDateEdit_VencimentoOriginal);
        campo->setFocus();
        platform::silentAbort();
    }
    const QString especie = q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).asString().trimmed();
    const db::Result e = Database1().execute(
        QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE"),
        db::Params().set(QStringLiteral("ESPECIE"), especie));
    q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(e.rowCount() ? e.value(0, 0) : QVariant());
    const QString falha = receivables::VerificaEmpenhoDestino(Database1(), q, plano_contas_unificado == 1);
    if (!falha.isEmpty()) {
        ui::error(falha);
        Empenho.edit->setFocus();
        platform::silentAbort();
    }
}

} // namespace trelm
