#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/LeitorCodBar.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "receivables/ChequeRecebimento.h"
#include "receivables/U_Recebimento_Titulo.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace trelm {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(dataset::Query& cheques, QWidget* parent)
    : TF_DetailGrid2(parent)
    , cheques_(cheques)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhe Recebimento Cheque"));
    auto* f = new QFormLayout(Corpo);
    auto linha = [&](const QString& rotulo, std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget(Corpo);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : ws)
            h->addWidget(x);
        h->addStretch(1);
        f->addRow(rotulo, w);
    };
    auto texto = [&](const char* nome, const char* campo) {
        QLineEdit* e = receivables::NovoEdit(Corpo, nome);
        ui::FieldBinding::lineEdit(e, &cheques_, QString::fromLatin1(campo));
        return e;
    };
    auto rotulo = [&](const char* nome) {
        auto* l = new QLabel(Corpo);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    DBEdit_Banco = receivables::NovoEdit(Corpo, "DBEdit_Banco");
    ui::FieldBinding::numericEdit(DBEdit_Banco, &cheques_, QStringLiteral("CODIGO_BANCO"));
    b_banco = receivables::NovoBotaoBusca(Corpo, "b_banco");
    DBText_Banco = rotulo("DBText_Banco");
    linha(QStringLiteral("Banco"), {DBEdit_Banco, b_banco, DBText_Banco});
    DBEdit_Agencia = texto("DBEdit_Agencia", "CODIGO_AGENCIA");
    linha(u("Agência"), {DBEdit_Agencia});
    DBEdit_Conta = texto("DBEdit_Conta", "NUMERO_CONTA");
    linha(QStringLiteral("Conta"), {DBEdit_Conta});
    DBEdit_Cheque = texto("DBEdit_Cheque", "NUMERO_CHEQUE");
    linha(QStringLiteral("Cheque"), {DBEdit_Cheque});
    LbCliente = rotulo("LbCliente");
    linha(QStringLiteral("Cliente"), {LbCliente});
    LbEmpenho = rotulo("LbEmpenho");
    LbEmpenhoRotulo = new QLabel(BuscaConfig("PLANO_CONTAS_UNIFICADO").toInt() != 0 ? u("Conta Contábil") : QStringLiteral("Empenho"),
                                 Corpo);
    LbEmpenhoRotulo->setObjectName(QStringLiteral("LbEmpenhoRotulo"));
    f->addRow(LbEmpenhoRotulo, LbEmpenho);
    DBDateEdit_VencimentoOriginal = NovoCampoData(Corpo, QStringLiteral("DBDateEdit_VencimentoOriginal"));
    ui::FieldBinding::dateEdit(DBDateEdit_VencimentoOriginal, &cheques_, QStringLiteral("VENCIMENTO_ORIGINAL"));
    linha(QStringLiteral("Vencimento Original"), {DBDateEdit_VencimentoOriginal});
    DBDateEdit_Vencimento = NovoCampoData(Corpo, QStringLiteral("DBDateEdit_Vencimento"));
    ui::FieldBinding::dateEdit(DBDateEdit_Vencimento, &cheques_, QStringLiteral("VENCIMENTO"));
    linha(QStringLiteral("Vencimento"), {DBDateEdit_Vencimento});
    DBEdit_Valor = receivables::NovoEdit(Corpo, "DBEdit_Valor");
    ui::FieldBinding::numericEdit(DBEdit_Valor, &cheques_, QStringLiteral("VALOR"));
    linha(QStringLiteral("Valor"), {DBEdit_Valor});
    DBEdit_Portador = texto("DBEdit_Portador", "PORTADOR");
    linha(QStringLiteral("Portador"), {DBEdit_Portador});
    DBEdit_Especie = texto("DBEdit_Especie", "CODIGO_ESPECIE");
    b_especie = receivables::NovoBotaoBusca(Corpo, "b_especie");
    DBText_Especie = rotulo("DBText_Especie");
    linha(u("Espécie"), {DBEdit_Especie, b_especie, DBText_Especie});
    DBEdit_CodigoBarra = texto("DBEdit_CodigoBarra", "CODIGO_BARRA");
    DBEdit_CodigoBarra->setMinimumWidth(260);
    b_codigoBarra = receivables::NovoBotaoBusca(Corpo, "b_codigoBarra");
    ComLed = rotulo("ComLed");
    ComLed->setFixedSize(12, 12);
    b_configurar = receivables::NovoBotaoTexto(Corpo, "b_configurar", QStringLiteral("Configurar"));
    linha(QStringLiteral("Código Barra"), {DBEdit_CodigoBarra, b_codigoBarra, ComLed, b_configurar});
    receivables::AtalhoBotao(DBEdit_Banco, QKeySequence(Qt::Key_F3), b_banco, Qt::WidgetShortcut);
    receivables::AtalhoBotao(DBEdit_Especie, QKeySequence(Qt::Key_F3), b_especie, Qt::WidgetShortcut);

    ComPortCheque = new payment_methods::LeitorCodBar(this, receivables::DivisorCmc7());
    ComPortCheque->configuracao = receivables::ConfiguracaoLeitorCheque();
    connect(ComPortCheque, &payment_methods::LeitorCodBar::pacote, this,
            ui::guarded([this](const QString& linha) { ComDataPacketPacket(linha); }));
    connect(ComPortCheque, &payment_methods::LeitorCodBar::mudouConexao, this, [this](bool c) { ligaLampada(c); });
    ligaLampada(false);

    DefineOnExit(DBEdit_Banco, [this](QWidget*) { BancoExit(); });
    DefineOnExit(DBEdit_Especie, [this](QWidget*) { EspecieExit(); });
    DefineOnExit(DBEdit_CodigoBarra, [this](QWidget*) {
        if (!CodigoBarraExit())
            platform::silentAbort();
    });
    DefineOnExit(DBDateEdit_VencimentoOriginal, [this](QWidget*) {
        if (!VencimentoOriginalExit())
            platform::silentAbort();
    });
    DefineOnExit(DBDateEdit_Vencimento, [this](QWidget*) {
        if (!VencimentoExit())
            platform::silentAbort();
    });
    connect(b_codigoBarra, &QToolButton::clicked, this, ui::guarded([this] { b_codigoBarraClick(); }));
    connect(b_configurar, &QToolButton::clicked, this, ui::guarded([this] { b_configurarClick(); }));
    connect(b_banco, &QToolButton::clicked, this, ui::guarded([this] {
                TF_PesquisaGlobal pesquisa(this);
                pesquisa.Query.setSql(QStringLiteral("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM TRELM_FIN.BANCO "
                                                     "WHERE UPPER(NOME) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY NOME"));
                pesquisa.ResultField = 2;
                pesquisa.WordSearch = true;
                const QVariant escolhido = pesquisa.Open();
                if (escolhido.isNull())
                    return;
                if (!editando())
                    cheques_.edit();
                cheques_.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(escolhido);
                BancoExit();
            }));
    connect(b_especie, &QToolButton::clicked, this, ui::guarded([this] {
                TF_PesquisaGlobal pesquisa(this);
                pesquisa.Query.setSql(u("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TRELM_FIN.ESPECIE_TITULO "
                                        "ORDER BY DESCRICAO"));
                pesquisa.ResultField = 2;
                const QVariant escolhido = pesquisa.Open();
                if (escolhido.isNull())
                    return;
                if (!editando())
                    cheques_.edit();
                cheques_.fieldByName(QStringLiteral("CODIGO_ESPECIE")).setValue(escolhido);
                EspecieExit();
            }));
    chequesVivo_ = &cheques_;
    cheques_.beforePost = [this](dataset::Query& q) {
        if (const auto falta = receivables::PrimeiroCampoFaltante(q, receivables::CamposObrigatoriosCheque())) {
            ui::error(falta->mensagem);
            QWidget* campo = campoDe(falta->campo);
            // With a reader the bank's fields are read from the cheque's line.
            if (auto* e = qobject_cast<QLineEdit*>(campo); e && e->isReadOnly() && utiliza_leitor_cheque == 1)
                campo = DBEdit_CodigoBarra;
            if (campo)
                campo->setFocus();
            platform::silentAbort();
        }
        receivables::ResolveChavesCheque(Database1(), q);
    };
    utiliza_leitor_cheque = BuscaConfig("UTILIZA_LEITOR_CHEQUE").toInt();
    FirstTabField = DBEdit_Banco;
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe()
{
    if (chequesVivo_)
        cheques_.beforePost = nullptr;
}

QWidget* TF_Recebimento_Titulo_Cheque_Detalhe::campoDe(const QString& coluna) const
{
    const std::pair<const char*, QWidget*> campos[] = {
        {"CODIGO_BANCO", DBEdit_Banco},     {"CODIGO_AGENCIA", DBEdit_Agencia},
        {"NUMERO_CONTA", DBEdit_Conta},     {"NUMERO_CHEQUE", DBEdit_Cheque},
        {"VENCIMENTO_ORIGINAL", DBDateEdit_VencimentoOriginal}, {"VENCIMENTO", DBDateEdit_Vencimento},
        {"VALOR", DBEdit_Valor}};
    for (const auto& [nome, w] : campos)
        if (coluna == QLatin1String(nome))
            return w;
    return nullptr;
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::editando() const
{
    return cheques_.state() == dataset::State::Insert || cheques_.state() == dataset::State::Edit;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ligaLampada(bool conectado)
{
    ComLed->setProperty("aceso", conectado);
    ComLed->setToolTip(conectado ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
    ComLed->setStyleSheet(conectado ? QStringLiteral("background: #22b14c; border-radius: 6px;")
                                    : QStringLiteral("background: #2f4f2f; border-radius: 6px;"));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    const bool leitor = utiliza_leitor_cheque == 1;
    b_configurar->setVisible(leitor);
    ComLed->setVisible(leitor);
    for (QLineEdit* e : {DBEdit_Banco, DBEdit_Agencia, DBEdit_Conta, DBEdit_Cheque})
        receivables::SomenteLeitura(e, leitor);
    b_banco->setEnabled(!leitor);
    if (!leitor) {
        receivables::SomenteLeitura(DBEdit_CodigoBarra, true);
        b_codigoBarra->setEnabled(false);
    } else {
        configuraLeitor();
    }
    mostra();
    if (leitor)
        DBEdit_CodigoBarra->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::mostra()
{
    const auto descricao = [&](const char* sql, const char* campo) {
        const QVariant v = cheques_.fieldByName(QString::fromLatin1(campo)).value();
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return QString();
        const db::Result r = Database1().execute(QString::fromLatin1(sql), db::Params().set(QStringLiteral("CODIGO"), v, db::FieldType::Float));
        return r.rowCount() ? r.value(0, 0).toString() : QString();
    };
    LbCliente->setText(cheques_.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString() + QStringLiteral(" - ")
                       + descricao("SELECT RAZAO_SOCIAL FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO", "CODIGO_CLIENTE"));
    LbEmpenho->setText(cheques_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asString() + QStringLiteral(" - ")
                       + descricao("SELECT DESCRICAO FROM TRELM_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO", "CODIGO_EMPENHO"));
    DBText_Banco->setText(cheques_.fieldByName(QStringLiteral("BANCO")).asString());
    DBText_Especie->setText(cheques_.fieldByName(QStringLiteral("DESCRICAO_ESPECIE")).asString());
    B_Novo->setEnabled(!PodeNovo || PodeNovo());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::configuraLeitor()
{
    bool erro = false;
    std::optional<payment_methods::ParametrosEstacao> p;
    try {
        ComPortCheque->fecha();
        p = payment_methods::LeParametrosEstacao(Database1(), EmpresaAtual(), NomeEstacao(), receivables::ConfiguracaoLeitorCheque());
        Tipo_Leitor = p ? p->tipoLeitor : QString();
        if (p && Tipo_Leitor == u"S") {
            ComPortCheque->configuracao = p->configuracao;
            ComPortCheque->abre();
        }
    } catch (const std::exception&) {
        erro = true;
        ui::error(payment_methods::MensagemErroLeitor(QStringLiteral("Leitor")));
    }
    // A keyboard reader types into the field; otherwise it opens through its button, unless
    // the port failed and the clerk must type the line.
    const bool digitavel = erro || Tipo_Leitor == u"L";
    receivables::SomenteLeitura(DBEdit_CodigoBarra, !digitavel);
    b_codigoBarra->setEnabled(!digitavel);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacketPacket(const QString& linha)
{
    if (QApplication::activeWindow() != this)
        return;
    AplicaLinha(linha);
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::AplicaLinha(const QString& linha)
{
    try {
        const receivables::ChequeLido c = receivables::LeCmc7(linha);
        if (!editando())
            cheques_.edit();
        cheques_.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(c.banco);
        BancoExit();
        cheques_.fieldByName(QStringLiteral("CODIGO_AGENCIA")).setValue(c.agencia);
        cheques_.fieldByName(QStringLiteral("NUMERO_CHEQUE")).setValue(c.cheque);
        cheques_.fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(c.conta);
        cheques_.fieldByName(QStringLiteral("CODIGO_BARRA")).setValue(c.codigoBarra);
    } catch (const std::exception&) {
        ui::error(u(receivables::kErroLeituraCheque));
        return false;
    }
    if (DBDateEdit_VencimentoOriginal->isEnabled())
        DBDateEdit_VencimentoOriginal->setFocus();
    return true;
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::CodigoBarraExit()
{
    if (utiliza_leitor_cheque == 1 && !DBEdit_CodigoBarra->isReadOnly() && !DBEdit_CodigoBarra->text().trimmed().isEmpty())
        AplicaLinha(DBEdit_CodigoBarra->text());
    const QString codigo = cheques_.fieldByName(QStringLiteral("CODIGO_BARRA")).asString();
    if (cheques_.state() == dataset::State::Insert && !codigo.isEmpty() && codigo.size() != receivables::kTamanhoCodigoBarraCheque) {
        ui::error(u(receivables::kCodigoBarraChequeInvalido));
        DBEdit_CodigoBarra->setFocus();
        return false;
    }
    if (b_codigoBarra->isEnabled())
        receivables::SomenteLeitura(DBEdit_CodigoBarra, true);
    return true;
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoOriginalExit()
{
    if (cheques_.state() != dataset::State::Insert)
        return true;
    const QVariant data = cheques_.fieldByName(QStringLiteral("VENCIMENTO_ORIGINAL")).value();
    if (!receivables::VencimentoChequeAceito(data.toDate(), QDate::currentDate())) {
        ui::error(u(receivables::kVencimentoChequeAnterior));
        DBDateEdit_VencimentoOriginal->setFocus();
        return false;
    }
    cheques_.fieldByName(QStringLiteral("VENCIMENTO")).setValue(data);
    return true;
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoExit()
{
    if (!receivables::VencimentoChequeAceito(cheques_.fieldByName(QStringLiteral("VENCIMENTO")).value().toDate(), QDate::currentDate())) {
        ui::error(u(receivables::kVencimentoChequeAnterior));
        DBDateEdit_Vencimento->setFocus();
        return false;
    }
    return true;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::BancoExit()
{
    const QVariant banco = cheques_.fieldByName(QStringLiteral("CODIGO_BANCO")).value();
    QString nome;
    if (!banco.isNull()) {
        const db::Result r = Database1().execute(QStringLiteral("SELECT NOME FROM TRELM_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                                 db::Params().set(QStringLiteral("BANCO"), banco, db::FieldType::Float));
        nome = r.rowCount() ? r.value(0, 0).toString() : QString();
    }
    if (editando())
        cheques_.fieldByName(QStringLiteral("BANCO")).setValue(nome.isEmpty() ? QVariant() : QVariant(nome));
    DBText_Banco->setText(nome);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::EspecieExit()
{
    const QString especie = cheques_.fieldByName(QStringLiteral("CODIGO_ESPECIE")).asString().trimmed();
    QString descricao;
    if (!especie.isEmpty()) {
        const db::Result r = Database1().execute(QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE"),
                                                 db::Params().set(QStringLiteral("ESPECIE"), especie));
        descricao = r.rowCount() ? r.value(0, 0).toString() : QString();
    }
    if (editando())
        cheques_.fieldByName(QStringLiteral("DESCRICAO_ESPECIE")).setValue(descricao.isEmpty() ? QVariant() : QVariant(descricao));
    DBText_Especie->setText(descricao);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_codigoBarraClick()
{
    receivables::SomenteLeitura(DBEdit_CodigoBarra, false);
    DBEdit_CodigoBarra->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_configurarClick()
{
    payment_methods::ConfiguraPortaLeitor(*ComPortCheque);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick()
{
    TF_DetailGrid2::B_GravaClick();
    LbCliente->clear();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick()
{
    // When no further cheque may follow, saving this one ends the dialog.
    if (PodeNovo && !PodeNovo()) {
        B_GravaClick();
        return;
    }
    TF_DetailGrid2::B_NovoClick();
    LbCliente->clear();
}

} // namespace trelm
