-- The demo installation prints with the module's own routines: the duplicates, the notes of a
-- loading on their pre-printed forms, the matrix slips of the banks of the demo's receivables,
-- the inspection certificate and transit guide, and the incoming cattle invoice form.
update trelm.config_trelm
   set imprime_duplicata = 'IMPRIME_DUPLICATA',
       imprime_nota_saida = 'IMPRIME_NOTA_SAIDA',
       imprime_certificado_inspecao = 'IMPRIME_CERTIFICADO_INSPECAO',
       imprime_guia_transito = 'IMPRIME_GUIA_TRANSITO',
       imprime_nota_servico_gado = 'IMPRIME_NOTA_SERVICO_GADO';
update trelm_fin.banco set procedure_imprime_boleto = 'IMPRIME_BOLETO_MATRICIAL'
 where codigo_banco in (1, 104, 237, 341, 756);
