// The multi-select pick list is opened by no window of the module; the host stand-in's menu
// offers a small window that opens it over the registered entities, so that it can be tried
// and walked like the windows the exports do reach.

#include "framework/Registro.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5Report.h"
#include "platform/ui/ExceptionGuard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

class TF_PesquisaSelecaoMultipla : public QDialog {
public:
    explicit TF_PesquisaSelecaoMultipla(QWidget* dono) : QDialog(dono)
    {
        setObjectName(QStringLiteral("F_PesquisaSelecaoMultipla"));
        setWindowTitle(QStringLiteral("Pesquisa com Seleção Múltipla"));
        auto* layout = new QVBoxLayout(this);
        B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar Entidades"), this);
        B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
        L_Escolhidos = new QLabel(this);
        L_Escolhidos->setObjectName(QStringLiteral("L_Escolhidos"));
        L_Escolhidos->setWordWrap(true);
        layout->addWidget(B_Pesquisa);
        layout->addWidget(L_Escolhidos, 1);
        ui::connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this] { Pesquisa(); });
        resize(360, 160);
    }

private:
    void Pesquisa()
    {
        TF_PesquisaGlobal5Report& pesquisa = F_PesquisaGlobal5Report();
        pesquisa.parametrosPesquisa.Sql = QStringLiteral(
            "SELECT 0 SEL, CODIGO_ENTIDADE \"Código\", NOME \"Nome\", CIDADE \"Cidade\", UF \"UF\", ATIVA ATIVO\n"
            "  FROM TRELM_VEN.ENTIDADE\n"
            " ORDER BY NOME");
        pesquisa.parametrosPesquisa.utilizaMultiplasSelecao = true;
        const std::optional<QStringList> escolhidos = pesquisa.Open();
        if (escolhidos)
            L_Escolhidos->setText(QStringLiteral("Códigos escolhidos: ") + escolhidos->join(QStringLiteral(", ")));
    }

    QPushButton* B_Pesquisa;
    QLabel* L_Escolhidos;
};

} // namespace

void RegistraPesquisaSelecaoMultiplaMenu()
{
    RegistraEntradaMenu(QStringLiteral("Sistema/Pesquisa com Seleção Múltipla"),
                        [](QWidget* dono) -> QDialog* { return new TF_PesquisaSelecaoMultipla(dono); });
}

} // namespace trelm
