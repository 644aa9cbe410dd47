#pragma once
// "Detalhes Disponibilidade Caixa para os próximos 7 dias úteis": the daily purchase cash of a
// company for the seven working days from a base date (planned cash, purchases and invoiced
// settlements falling due, paid, available), with zeros for a working day the cash table has no
// row for. The caller sets the company and the base date, runs the search and shows it.

#include "framework/forms/U_Consult_Form5.h"

#include <QDate>

class QDateEdit;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    // Starts with the session's working company and the server's date.
    explicit TF_DisponibilidadeCaixaDetalhe(QWidget* parent = nullptr);

    double vCodigoEmpresa = 0;
    QDateEdit* cxDatalInicioVigencia = nullptr;
    QToolButton* LimpaDataBase = nullptr;
    dataset::Query* Q_AlcadaCompraDiaria = nullptr;
    ui::GridModel* ModeloCompraDiaria = nullptr;
    ui::DataGrid* view_CompraDiaria = nullptr;

    // The base date as the caller gives it (no check against today).
    void DefineDataBase(const QDate& data);
    void B_LocalizaClick() override;
    // A base date typed or cleared: none or a day before the server's date is refused and put back.
    void cxDatalInicioVigenciaChange();

private:
    bool definindo_ = false;
};

} // namespace trelm
