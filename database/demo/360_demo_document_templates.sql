-- Document templates of the demo: the document group of the demo user, a cattle purchase
-- contract (ODT) with typed parameters, a lookup of the companies and a master/detail pair of
-- statements, a CT-e service contract (ODT) whose statement finds its CT-e under key 17 of
-- TRELM.CLAUSULA_IN, a report template listing the companies, and the demo company's term of
-- commitment over the loadings the e-document window hands it (a list of values, so under key 21,
-- its order); and a printed invoice layout for 18 by 18 cm pre-printed paper.

insert into trelm.grupo_documento_pasta (id_grupo_documento_pasta, id_grupo_documento, descricao)
values (36001, 36001, 'MODELOS GERAIS');
insert into trelm.grupo_documento_usuario (id_grupo_documento, usuario) values (36001, 'DEMO');

insert into trelm.modelo_documento (id_modelo_documento, descricao, nome_arquivo, modelo, tipo, id_grupo_documento_pasta)
values (36001, 'CONTRATO DE COMPRA DE GADO', 'contrato_compra_gado.odt',
  decode('UEsDBBQAAAAAAAAAIQBexjIMJwAAACcAAAAIAAAAbWltZXR5cGVhcHBsaWNhdGlvbi92bmQub2FzaXMub3BlbmRvY3VtZW50LnRl'
  || 'eHRQSwMEFAAAAAgAeDuSXdiU322lAQAAmQMAAAsAAABjb250ZW50LnhtbI1TTW/jIBC9768YceiprtueKq9NhZw0ymq3RIn3speK'
  || '2DhFMmABaZN/v+CvuIdKOWAznvfmzTxw+nySDXxwY4VWGXq4u0fAVakroQ4Z+lu8RE/oGf9IdV2LkieVLo+SKxeVWjn/Bs9WNumz'
  || 'GToalWhmhU0Uk9wmrkx0y9XISubopNPqvzh+cteyA3bOte7cXC3dgefsWl9LPdkmqrUfXLbMif1YZhhm5uAjwqNd7Oi09Ogy6oQt'
  || 'TvsGuif0+6CZoeIBDXHNpGjOGQpzopEQgqg1vi3jBLdQa9+5P4ZPLg7v3rq9bioU4zSe1ffRt20Mib2uzlMQNHDa2fuOc/pabElB'
  || 'YbGEnP7ZbEnYrciCpvEA6aEt3vBGQ2u49V5xEMo60/mmb+GmcT/D2pJ/hL71BNsyBf0uNBNN8+Mdzdfk91A/wPDNwfP9uoX8dfNr'
  || 'Kpev8kuGy6DNLkm6WK/o29L3vNyRCy7cWMMcAwbhDA2DisOBVTpkam0kB2ZBm4orG1I96G5op53GXUrhhGdxOUkuSEG84Hq3I3QU'
  || 'nBHjLwbHX7yPv/mx8H9QSwMEFAAAAAgAeDuSXaD5CqKyAAAAagEAABUAAABNRVRBLUlORi9tYW5pZmVzdC54bWyNUM0KwjAMvvsU'
  || 'I/et6kmKnTefQB+gdJkW2rSs2dje3m6gTkTwlo98f8nxNHpXDNglG0jBrtpCgWRCY+mm4Ho5lwc41Zuj12RbTCyfQ5F1lF5QQd+R'
  || 'DDrZJEl7TJKNDBGpCab3SCw/+XJJeqFVgT3U77TWOiyzupve3LZ3roya7wrEysJjY3XJU0QFOkZnjeZsKQZqqqVXta5TMY4M4v8o'
  || 'E4hnXT7jR+jsKOZ1dhVf/6ofUEsBAhQDFAAAAAAAAAAhAF7GMgwnAAAAJwAAAAgAAAAAAAAAAAAAAIABAAAAAG1pbWV0eXBlUEsB'
  || 'AhQDFAAAAAgAeDuSXdiU322lAQAAmQMAAAsAAAAAAAAAAAAAAIABTQAAAGNvbnRlbnQueG1sUEsBAhQDFAAAAAgAeDuSXaD5CqKy'
  || 'AAAAagEAABUAAAAAAAAAAAAAAIABGwIAAE1FVEEtSU5GL21hbmlmZXN0LnhtbFBLBQYAAAAAAwADALIAAAAAAwAAAAA=', 'base64'), 'D', 36001);
insert into trelm.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql, id_query_master, pesquisa)
values (36001, 36001, 'EMPRESA',
        'SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CGC, TO_CHAR(:DATA_EMISSAO, ''DD/MM/YYYY'') DATA_EMISSAO'
        || ' FROM TRELM_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA', 0, 0),
       (36002, 36001, 'CTE_EMPRESA',
        'SELECT C.NUMERO_DOCUMENTO, C.DATA_EMISSAO FROM TRELM_FIS.CTE C WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA',
        36001, 0),
       (36003, 36001, 'PESQ_EMPRESA', 'SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA E', 0, 1);
insert into trelm.modelo_documento_parametro (id_modelo_documento, nome, label, tipo, valor_default, tamanho, ordem,
                                              pesquisa_descricao, parametro_interno, id_modelo_documento_query)
values (36001, 'EMPRESA', 'Empresa', 'Numérico', '1', 60, 1, 1, 0, 36003),
       (36001, 'DATA_EMISSAO', 'Emissão', 'Data', null, 100, 2, 0, 0, null);

insert into trelm.modelo_documento (id_modelo_documento, descricao, nome_arquivo, modelo, tipo, id_grupo_documento_pasta)
values (36002, 'CONTRATO PRESTACAO SERVICO TRANSPORTE', 'contrato_transporte.odt',
  decode('UEsDBBQAAAAAAAAAIQBexjIMJwAAACcAAAAIAAAAbWltZXR5cGVhcHBsaWNhdGlvbi92bmQub2FzaXMub3BlbmRvY3VtZW50LnRl'
  || 'eHRQSwMEFAAAAAgAeDuSXcJh8XyQAQAASgMAAAsAAABjb250ZW50LnhtbI1TTW+jMBC991dYPvS0lHZPlQtUKPFKSBtcgdPDXiIC'
  || 'JrUENsJONznvob+jvyV/rMNXw0qtlINhxn7vzczDeI+HukKvojVSKx/f3dxiJFSuC6l2Pl7zX849fgyuPF2WMhek0Pm+Fso6uVYW'
  || '3gjYypDh1Mf7VhGdGWmIymphiM2JboSaWGSOJn2tYceKg72U3WHnXGOP1cWle/CcXepLqQdTOaWGwesms3I7yYzDzBz8iYPJrmxv'
  || 'dQ3o3OkLm8AbGuifaIi7mj7md3jMy6yW1dHH3Zx4InSJ07TQVmulMKjU0Dl8hr9C7l7Auq2uCuwGnjvTh+zbNsaDrS6On0lXI/B6'
  || 'e1+CBYt5EnKGlhQ9JTTl4ent9K9PU5o8R6e3PgZMnD6xhFPPHZmDQhMsuCPQdWUfuhWvVzRhmyVbQBBzdr2DfVioOGOWIQ83dBWl'
  || 'afh5TlAratHdtDMuoSvKQYRukvBPyDYpW0Th74nxAySNlSqzp/dW6rM6zBDFUCKJ2JfEm3GC5uzb4Ij7n1nuN39C8AFQSwMEFAAA'
  || 'AAgAeDuSXaD5CqKyAAAAagEAABUAAABNRVRBLUlORi9tYW5pZmVzdC54bWyNUM0KwjAMvvsUI/et6kmKnTefQB+gdJkW2rSs2dje'
  || '3m6gTkTwlo98f8nxNHpXDNglG0jBrtpCgWRCY+mm4Ho5lwc41Zuj12RbTCyfQ5F1lF5QQd+RDDrZJEl7TJKNDBGpCab3SCw/+XJJ'
  || 'eqFVgT3U77TWOiyzupve3LZ3roya7wrEysJjY3XJU0QFOkZnjeZsKQZqqqVXta5TMY4M4v8oE4hnXT7jR+jsKOZ1dhVf/6ofUEsB'
  || 'AhQDFAAAAAAAAAAhAF7GMgwnAAAAJwAAAAgAAAAAAAAAAAAAAIABAAAAAG1pbWV0eXBlUEsBAhQDFAAAAAgAeDuSXcJh8XyQAQAA'
  || 'SgMAAAsAAAAAAAAAAAAAAIABTQAAAGNvbnRlbnQueG1sUEsBAhQDFAAAAAgAeDuSXaD5CqKyAAAAagEAABUAAAAAAAAAAAAAAIAB'
  || 'BgIAAE1FVEEtSU5GL21hbmlmZXN0LnhtbFBLBQYAAAAAAwADALIAAADrAgAAAAA=', 'base64'), 'D', 36001);
insert into trelm.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql, id_query_master, pesquisa)
values (36004, 36002, 'CTE',
        'SELECT C.NUMERO_DOCUMENTO, TO_CHAR(C.DATA_EMISSAO, ''DD/MM/YYYY'') DATA_EMISSAO, C.REMETENTE_RAZAO_SOCIAL,'
        || ' C.DESTINATARIO_RAZAO_SOCIAL FROM TRELM_FIS.CTE C'
        || ' WHERE C.ID_CTE IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 17)', 0, 0);

insert into trelm.modelo_documento (id_modelo_documento, descricao, nome_arquivo, modelo, tipo, id_grupo_documento_pasta)
values (36003, 'RELACAO DE EMPRESAS', null, convert_to($json${"formato": 1, "nome": "RELACAO DE EMPRESAS", "dados": "RBpp_EMPRESAS",
 "bandas": {
  "cabecalho": {"altura": 12, "elementos": [
   {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 8, "texto": "Relação de Empresas", "fonte": {"familia": "Arial", "tamanho": 14, "negrito": true, "italico": false}}]},
  "detalhe": {"altura": 6, "elementos": [
   {"tipo": "campo", "x": 0, "y": 0, "largura": 20, "altura": 5, "pipeline": "RBpp_EMPRESAS", "campo": "CODIGO_EMPRESA", "formato": "000"},
   {"tipo": "campo", "x": 25, "y": 0, "largura": 120, "altura": 5, "pipeline": "RBpp_EMPRESAS", "campo": "RAZAO_SOCIAL"},
   {"tipo": "campo", "x": 150, "y": 0, "largura": 40, "altura": 5, "pipeline": "RBpp_EMPRESAS", "campo": "CGC"}]}}}$json$, 'UTF8'), 'R', 36001);
insert into trelm.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql, id_query_master, pesquisa)
values (36005, 36003, 'EMPRESAS',
        'SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CGC FROM TRELM_FIS.EMPRESA E ORDER BY E.CODIGO_EMPRESA', 0, 0);

insert into trelm.modelo_documento (id_modelo_documento, descricao, nome_arquivo, modelo, tipo, id_grupo_documento_pasta)
values (36004, 'TERMO DE COMPROMISSO', null, convert_to($json${"formato": 1, "nome": "TERMO DE COMPROMISSO", "dados": "RBpp_ROMANEIOS",
 "bandas": {
  "cabecalho": {"altura": 24, "elementos": [
   {"tipo": "texto", "x": 0, "y": 0, "largura": 180, "altura": 8, "texto": "Termo de Compromisso", "fonte": {"familia": "Arial", "tamanho": 14, "negrito": true, "italico": false}},
   {"tipo": "texto", "x": 0, "y": 12, "largura": 180, "altura": 6, "texto": "O transportador se compromete a entregar as mercadorias dos romaneios abaixo."},
   {"tipo": "texto", "x": 0, "y": 18, "largura": 30, "altura": 5, "texto": "Romaneio", "fonte": {"familia": "Arial", "tamanho": 10, "negrito": true, "italico": false}},
   {"tipo": "texto", "x": 35, "y": 18, "largura": 40, "altura": 5, "texto": "Notas", "fonte": {"familia": "Arial", "tamanho": 10, "negrito": true, "italico": false}}]},
  "detalhe": {"altura": 6, "elementos": [
   {"tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 5, "pipeline": "RBpp_ROMANEIOS", "campo": "SEQUENCIAL_ROMANEIO"},
   {"tipo": "campo", "x": 35, "y": 0, "largura": 40, "altura": 5, "pipeline": "RBpp_ROMANEIOS", "campo": "NOTAS"}]}}}$json$, 'UTF8'), 'R', 36001);
insert into trelm.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql, id_query_master, pesquisa)
values (36006, 36004, 'ROMANEIOS',
        'SELECT R.SEQUENCIAL_ROMANEIO, (SELECT COUNT(*) FROM TRELM_MAT.NOTA_SAIDA NS'
        || ' WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) NOTAS FROM TRELM_VEN.ROMANEIO R'
        || ' WHERE TO_CHAR(R.SEQUENCIAL_ROMANEIO) IN (SELECT C.CARACTER FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 21)'
        || ' ORDER BY R.SEQUENCIAL_ROMANEIO', 0, 0);
insert into trelm.modelo_documento_parametro (id_modelo_documento, nome, label, tipo, tamanho, ordem, pesquisa_descricao,
                                              parametro_interno)
values (36004, 'SEQUENCIAL_ROMANEIO', 'Romaneios', 'Lista de Valores', 120, 21, 0, 0);
update trelm_ven.parametros set id_documento_termo_compromisso = 36004 where codigo_empresa = 1;

insert into trelm_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout)
values (36001, 'NF PRE IMPRESSA 18X18', $json${"formato": 1, "nome": "NF PRE IMPRESSA 18X18", "dados": "RBpp_ItemNota",
 "papel": {"largura": 180, "altura": 180, "margens": [5, 5, 5, 5], "formulario": "Custom"},
 "bandas": {
  "cabecalho": {"altura": 40, "elementos": [
   {"tipo": "texto", "x": 0, "y": 2, "largura": 80, "altura": 6, "texto": "NOTA FISCAL", "fonte": {"familia": "Arial", "tamanho": 12, "negrito": true, "italico": false}},
   {"tipo": "campo", "x": 120, "y": 2, "largura": 45, "altura": 6, "pipeline": "RBpp_NotaFiscal", "campo": "NUMERO_DOCUMENTO", "alinhamento": "direita"},
   {"tipo": "campo", "x": 0, "y": 12, "largura": 120, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NOME_DEST"},
   {"tipo": "campo", "x": 120, "y": 12, "largura": 45, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "DATA_EMISSAO", "formato": "dd/mm/yyyy", "alinhamento": "direita"},
   {"tipo": "linha", "x": 0, "y": 38, "largura": 170, "altura": 0, "espessura": 0.3}]},
  "detalhe": {"altura": 5, "elementos": [
   {"tipo": "campo", "x": 0, "y": 0, "largura": 110, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "DESCRICAO"},
   {"tipo": "campo", "x": 120, "y": 0, "largura": 45, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "CFOP", "alinhamento": "direita"}]},
  "rodape": {"altura": 10, "elementos": [
   {"tipo": "caixa", "x": 0, "y": 0, "largura": 170, "altura": 9, "espessura": 0.2}]}}}$json$),
       (36002, 'NF PRE IMPRESSA NOVA', null);
select setval('trelm_fis.sq_layout_nota_fiscal', 36002);
