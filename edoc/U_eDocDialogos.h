#pragma once
// The small dialogs of the e-document window: the observations of the selected documents, the
// confirmation of the next pre-printed form number, the NFS-e key typed from the city hall's
// site, and the choice of receipts to print.
//
// Each is its own window; they share this header because each is a handful of lines.

#include "framework/forms/U_Single_Form5.h"
#include "framework/forms/U_Filter.h"
#include "framework/forms/U_Filter5.h"
#include "framework/reports/U_Print_Form5.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace trelm {

class TF_eDoc;

// "Observações": one text written to every selected document of a kind: "ne" incoming
// invoices, "ct" CT-e, anything else outgoing invoices.
class TF_eDocObservacao : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_eDocObservacao(TF_eDoc& janela, const QString& tipo, const QString& texto, QWidget* parent = nullptr);

    QPlainTextEdit* DBMemo1 = nullptr;
    QToolButton* B_Grava = nullptr;

    void B_GravaClick();
    // False when the user declined or the database refused (nothing written).
    bool gravaObservacoes();

protected:
    void FormShow() override;

private:
    // One update per document, all in one transaction; `pergunta` for more than one.
    bool grava(const QVariantList& ids, const QString& sql, const QString& campoId, const QString& pergunta);

    TF_eDoc& janela_;
    QString tipo_;
};

// "Formulário de Confirmação": the number of the next pre-printed form must be typed back.
class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QWidget* parent = nullptr);

    double v_numero_nota = 0;
    QLineEdit* edtNumero = nullptr;

    void SpeedButton2Click() override;
};

// "Informe Chave NFSe": the key of an NFS-e the city hall authorised without returning it,
// written into the manager's own database (the rejected rows of that RPS number). The manager's
// database is reached by the installation settings TRELM_EDOCNFSE_SERVIDOR (host[:port][/base]
// or a connection string), TRELM_EDOCNFSE_USUARIO and TRELM_EDOCNFSE_SENHA.
class TF_eDocSetaChaveNFSe : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocSetaChaveNFSe(QWidget* parent = nullptr);

    QLineEdit* edtChave = nullptr;
    QLineEdit* edNFSe = nullptr;

    void B_OKClick() override;
    // The rows the last OK changed.
    int linhasAlteradas() const { return linhas_; }

private:
    int linhas_ = 0;
};

// "Impressão Comprovantes": which receipts of the selected invoices to print, or to preview.
class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget* parent = nullptr);

    QCheckBox* chkComprovanteEntrega = nullptr;
    QCheckBox* chkRelacaoCanhotos = nullptr;
    bool vVisualiza = false;

    void FormShow() override;

private:
    void escolhe(bool visualiza);
};

} // namespace trelm
