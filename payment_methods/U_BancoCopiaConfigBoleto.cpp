#include "payment_methods/U_BancoCopiaConfigBoleto.h"

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/ConsultasBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TCF_BancoCopiaConfigBoleto::TCF_BancoCopiaConfigBoleto(QWidget* parent)
    : TFormulario(parent)
{
    setObjectName(QStringLiteral("F_BancoCopiaConfigBoleto"));
    setWindowTitle(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* corpo = new QVBoxLayout(this);
    auto* origem = new QGroupBox(QStringLiteral("Banco Origem"), this);
    auto* ho = new QHBoxLayout(origem);
    L_BancoOrigem = new QLabel(origem);
    L_BancoOrigem->setObjectName(QStringLiteral("L_BancoOrigem"));
    L_NomeOrigem = new QLabel(origem);
    L_NomeOrigem->setObjectName(QStringLiteral("L_NomeOrigem"));
    ho->addWidget(L_BancoOrigem);
    ho->addWidget(L_NomeOrigem, 1);
    corpo->addWidget(origem);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo Origem"), this);
    auto* ht = new QHBoxLayout(tipo);
    CB_CodigoBarras = new QCheckBox(QStringLiteral("Código de Barras"), tipo);
    CB_CodigoBarras->setObjectName(QStringLiteral("CB_CodigoBarras"));
    CB_LinhaDigitavel = new QCheckBox(QStringLiteral("Linha Digitável"), tipo);
    CB_LinhaDigitavel->setObjectName(QStringLiteral("CB_LinhaDigitavel"));
    ht->addWidget(CB_CodigoBarras);
    ht->addWidget(CB_LinhaDigitavel);
    corpo->addWidget(tipo);
    auto* destino = new QGroupBox(QStringLiteral("Banco Destino"), this);
    auto* hd = new QHBoxLayout(destino);
    E_BancoDestino = new QLineEdit(destino);
    E_BancoDestino->setObjectName(QStringLiteral("E_BancoDestino"));
    E_BancoDestino->setValidator(new QIntValidator(0, 999999, E_BancoDestino));
    SpeedButton_Destino = new QToolButton(destino);
    SpeedButton_Destino->setObjectName(QStringLiteral("SpeedButton_Destino"));
    SpeedButton_Destino->setText(QStringLiteral("..."));
    SpeedButton_Destino->setFocusPolicy(Qt::NoFocus);
    L_NomeDestino = new QLabel(destino);
    L_NomeDestino->setObjectName(QStringLiteral("L_NomeDestino"));
    hd->addWidget(E_BancoDestino);
    hd->addWidget(SpeedButton_Destino);
    hd->addWidget(L_NomeDestino, 1);
    corpo->addWidget(destino);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch(1);
    B_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setAutoDefault(false);
    B_Cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setAutoDefault(false);
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancela);
    corpo->addLayout(botoes);
}

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(qlonglong bancoOrigem, const QString& nomeOrigem, QWidget* parent)
    : TCF_BancoCopiaConfigBoleto(parent)
    , origem_(bancoOrigem)
{
    L_BancoOrigem->setText(QString::number(bancoOrigem));
    L_NomeOrigem->setText(nomeOrigem);
    CB_CodigoBarras->setChecked(true);
    CB_LinhaDigitavel->setChecked(true);
    connect(B_Ok, &QPushButton::clicked, this, ui::guarded([this] { B_OkClick(); }));
    connect(B_Cancela, &QPushButton::clicked, this, [this] { reject(); });
    connect(SpeedButton_Destino, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton_DestinoClick(); }));
    DefineOnExit(E_BancoDestino, [this](QWidget*) { E_BancoDestinoExit(); });
    E_BancoDestino->installEventFilter(this);
}

void TF_BancoCopiaConfigBoleto::FormShow() { CB_CodigoBarras->setFocus(); }

bool TF_BancoCopiaConfigBoleto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == E_BancoDestino && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        SpeedButton_Destino->click();
        return true;
    }
    return TCF_BancoCopiaConfigBoleto::eventFilter(objeto, evento);
}

void TF_BancoCopiaConfigBoleto::SpeedButton_DestinoClick()
{
    TF_PesquisaGlobal5 pesquisa(this);
    const QVariant codigo = pesquisa.Open(payment_methods::SqlPesquisaBancos(), 2, 1, 3, pgWordSearch);
    if (codigo.isNull())
        return;
    E_BancoDestino->setText(codigo.toString());
    E_BancoDestinoExit();
}

void TF_BancoCopiaConfigBoleto::E_BancoDestinoExit()
{
    const qlonglong codigo = E_BancoDestino->text().toLongLong();
    L_NomeDestino->setText(codigo == 0 ? QString()
                                       : BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO", "", codigo).toString());
}

void TF_BancoCopiaConfigBoleto::B_OkClick()
{
    const QString semTipo = QStringLiteral("Marque ao menos um tipo de origem (Código de Barras ou Linha Digitável)!");
    const qlonglong destino = E_BancoDestino->text().toLongLong();
    if (!CB_CodigoBarras->isChecked() && !CB_LinhaDigitavel->isChecked()) {
        ui::messageBox(semTipo, QString(), ui::Icon::Error, ui::Ok);
        return;
    }
    if (destino == 0) {
        ui::messageBox(QStringLiteral("Informe o Banco Destino!"), QString(), ui::Icon::Error, ui::Ok);
        E_BancoDestino->setFocus();
        return;
    }
    if (destino == origem_) {
        ui::messageBox(QStringLiteral("Não é permitido fazer a copia para o mesmo banco!"), QString(), ui::Icon::Error, ui::Ok);
        E_BancoDestino->setFocus();
        return;
    }
    const auto semOrigem = [&](QCheckBox* caixa, int tipo, const QString& nome) {
        if (!caixa->isChecked() || payment_methods::QuantidadeConfigBoleto(origem_, tipo) > 0)
            return true;
        if (!ui::confirm(QStringLiteral("O Banco Origem não possui configurações para %1! Deseja continuar mesmo assim?").arg(nome)))
            return false;
        caixa->setChecked(false);
        return true;
    };
    if (!semOrigem(CB_CodigoBarras, 0, QStringLiteral("Código de Barras"))
        || !semOrigem(CB_LinhaDigitavel, 1, QStringLiteral("Linha Digitável")))
        return;
    const bool barras = CB_CodigoBarras->isChecked();
    const bool linha = CB_LinhaDigitavel->isChecked();
    if (!barras && !linha) {
        ui::messageBox(semTipo, QString(), ui::Icon::Error, ui::Ok);
        return;
    }
    const int existentes = (barras ? payment_methods::QuantidadeConfigBoleto(destino, 0) : 0)
                           + (linha ? payment_methods::QuantidadeConfigBoleto(destino, 1) : 0);
    if (existentes > 0 && !ui::confirm(QStringLiteral("O Banco Destino já possui configurações! Deseja regravá-las?")))
        return;
    payment_methods::CopiaConfigBoleto(origem_, destino, barras, linha);
    ui::information(QStringLiteral("Copia Efetuada!"));
}

} // namespace trelm
