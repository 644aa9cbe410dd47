#pragma once
// "Detalhes do Faturamento de Entrada" of the settlements without producer invoice (the real
// settlements, SITUACAO_ACERTO "R") of the main window's current order: the list, the detail
// that adds, changes and deletes one, the carrying of the order's payment forms and the chosen
// advances into a settlement when it is posted, and the release of a closed one.

#include "invoicing/C_FaturamentoDetalhe.h"

#include <QPointer>
#include <QString>
#include <QVariant>

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace trelm {

class TF_FaturamentoEntrada;

class TF_FaturamentoDetalheSituacao : public TCF_FaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalheSituacao(TF_FaturamentoEntrada* principal, QWidget* parent = nullptr);
    ~TF_FaturamentoDetalheSituacao() override;

    // The open window, while there is one.
    static TF_FaturamentoDetalheSituacao* Aberto();

    // The real settlements of the order (the designed layout's settlement query, on its own
    // statements).
    dataset::Query* Q_OutroAcerto = nullptr;
    dataset::Query* Q_Especie_Titulo = nullptr;
    QPushButton* B_IncluiAcerto = nullptr;
    QPushButton* B_AlteraAcertoReal = nullptr;
    QPushButton* B_ExcluiAcertoReal = nullptr;
    QPushButton* B_ImprimirDocumentos = nullptr;
    QPushButton* B_LiberarAcerto = nullptr;
    // "&Detalhes" in the window's menu (Ctrl+S).
    QAction* Detalhes1 = nullptr;
    // The main list's current order, read-only: each edit named "E_" + the list's column.
    QGroupBox* GB_OrdemCompra = nullptr;
    QList<QLineEdit*> CamposOrdem;

    // --- fields other windows read and write ----------------------------------------------
    QString situacao_outroacerto;
    QString situacao_acerto;
    double desconto_pf = 0;
    double adiantamento = 0;
    double adiantamento_compra = 0;
    double conta_lotes = 0;
    double NumeroLote = 0;
    double ValorCalculado = 0;
    int exclusao = 0;

    TF_FaturamentoEntrada* Principal() const { return principal_; }
    QVariant CampoOrdem(const QString& campo) const;
    QDate DataFaturamento() const;

    void AtivaQueryAcerto();
    void HabilitaBotoes();
    enum class Operacao { Inclui, Altera, Exclui };
    void SpeedButton4Click(Operacao operacao);
    void LiberarAcertoClick();
    void ImprimirDocumentosClick();
    void ParametrosClick();
    void B_DetalhesClick();
    // What follows a post of a settlement row.
    void Q_OutroAcertoAfterPost();
    // Posts the current settlement row with that step, writes it at once and puts it back into editing.
    void GravaAcerto();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QVariant acertoAtual(const QString& campo) const;
    void criaPainelOrdem();
    void mostraOrdem();
    void Q_OutroAcertoAfterInsert();
    TF_FaturamentoEntrada* principal_;
};

} // namespace trelm
