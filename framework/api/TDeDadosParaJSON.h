#pragma once

#include <QString>

#include <vector>

namespace trelm {

// JSON type of a mapped value.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One entry of a field map that turns a dataset row into a JSON object: the dataset column, the
// JSON key and the JSON type. It only carries the three values; converting a value by its type
// belongs to the map's users.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& nomeColunaDataSet, TJSONTipoCampo tipoDoCampoJSON, const QString& nomeColunaAPI)
        : FNomeColunaDataSet(nomeColunaDataSet), FNomeColunaAPI(nomeColunaAPI), FTipoDoCampoJSON(tipoDoCampoJSON) {}

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A field map: its entries in order (the list owns them, by value).
using TListaDeDadosParaJSON = std::vector<TDeDadosParaJSON>;

} // namespace trelm
