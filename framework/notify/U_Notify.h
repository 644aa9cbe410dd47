#pragma once
// The e-mail composer: recipients ticked in a grid with their addresses, sender, subject and
// message (stored texts can be picked), attached files; "Enviar" queues one e-mail per ticked
// recipient in TRELM.NOTIFICACAO with its attachments.

#include "framework/forms/U_Single_Form5.h"
#include "framework/notify/Notificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"


class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTableView;
class QTreeWidget;
class QWidget;

namespace trelm {

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* parent = nullptr);
    ~TF_Notify() override;

    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;
    TListaAnexos listaAnexos;
    const TListaEntidades* ListaEntidades = nullptr; // the caller's
    TListaNotificacoes listaNotificacoes;
    std::shared_ptr<TNotificacoes> notificacoes;

    dataset::Query qryDestinatario;
    dataset::Query qryRemetente;
    ui::GridModel* ModeloDestinatario = nullptr;
    ui::DataGrid* gridDestinatario = nullptr;
    QToolButton* btnEnviar = nullptr;
    QComboBox* cmbRemetente = nullptr;
    QToolButton* btnEmailDestinatario = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QToolButton* btnLocalizarAssunto = nullptr;
    QPlainTextEdit* meMensagens = nullptr;
    QWidget* pnlAnexo = nullptr;
    QToolButton* btnAnexarArquivo = nullptr;
    QToolButton* btnRemoverAnexo = nullptr;
    QTreeWidget* lvAnexos = nullptr;

    // Prepares the window for a caller's recipients; the list is kept by reference.
    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela, const TListaEntidades& ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    // A copy of `anexo` for the entity (0: every recipient); false after the duplicate warning.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    QString getTamanhoArquivoFormatado(const QString& Caminho) const { return trelm::getTamanhoArquivoFormatado(Caminho); }
    bool notificar(const TListaNotificacoes& pListaNotificacoes) { return trelm::notificar(pListaNotificacoes); }

    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    // 1: tick every row; 0: clear every row; -1: invert.
    void MarcaDestinatarios(int modo);

    bool ExisteDestinatarioSelecionado();
    void alimentarListaNotificacoes();
    bool validarListaDeEmail();
    void GravaEmailsEntidade();

    // The e-mail kind of the process: "FI" (1), "CP" (2), empty for any other.
    QString tipoEmailProcesso() const;

protected:
    void FormShow() override;

private:
    void alimentarGridDestinatario(const TListaEntidades& lista);
    void mostraAnexo(const TAnexo& anexo);
    void acrescentaEmail(const QString& email);
};

} // namespace trelm
