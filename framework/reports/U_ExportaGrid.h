#pragma once

// The export of a grid's rows to a spreadsheet file chosen by the user: the shared routines'
// own (Sistema.h), under the names the report windows know them by.

#include "framework/trelm/Sistema.h"

using trelm::EscolheArquivoExportacao;
using trelm::ExportaGrid;
