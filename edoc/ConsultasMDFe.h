#pragma once
// The statements of the manifests (MDF-e) and of the trips on the e-document window: the lists,
// the selection, cancellation, closing, e-mail and driver reads, and the tag queries of the
// manifest's TX2 text (their column aliases are the TX2 field names; the last column of each is
// its join key and is never written).

#include <QString>
#include <QStringList>

namespace trelm::edoc {

// The manifest list's columns over TRELM_FIS.MDFE aliased M.
QString SqlMDFe();                  // the finished manifests under key 16
QString SqlMDFeRomaneioViagem();    // the finished manifests of a loading (or its master) or trip
QString SqlMDFeSelecionado();       // the manifests under key 1, in the order of :ORDEM (",id,id,")
QString SqlCancelamentoMDFe();
QString SqlEncerramentoMDFe();
QString SqlMDFeEmail();
QString SqlDadosCondutorMDFe();
QString SqlPesquisaCondutor();
QString SqlPendenciaNotasRomaneioMDFe();
QString SqlViagem();                // the closed CT-e of the trips under key 14
QString SqlViagemCteNfe();          // the same for the trip of a loading (:SEQUENCIAL_ROMANEIO)

// Tag queries, in the order the payload writes them.
QString SqlTagsMDFe();
QString SqlTagsMDFeMunicipioCarregamento();
QString SqlTagsMDFePercurso();
QString SqlTagsMunicipioDescarga();
QString SqlTagsMDFeCTe();
QString SqlTagsMDFeCT();
QString SqlTagsMDFeNFe();
QString SqlTagsMDFeNF();
QString SqlTagsMDFeLacre();
QString SqlTagsMDFeModalRodoviario();
QString SqlTagsMDFeCiotRodoviario();
QString SqlTagsMDFeCondutor();
QString SqlTagsMDFeReboque();
QString SqlTagsMDFeValePedagio();
QString SqlTagsMDFeContratante();
QString SqlTagsMDFeSeguro();
QString SqlTagsMDFeAverbacao();
QString SqlTagsMDFeInfPag();
QString SqlTagsMDFeComp();
QString SqlTagsMDFeInfPrazo();

} // namespace trelm::edoc
