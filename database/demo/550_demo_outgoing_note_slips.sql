-- Slip printing of outgoing notes ("Boletos" of the manual-note browse): the receivables of
-- manual note 9001 (company 1, laser printing) become Bradesco slips, the second in a foreign
-- index so that the base date is asked; company 4 prints on a matrix printer and its note 301
-- slips through Banco do Brasil, which has no print routine configured (the run says so).

update trelm_fin.titulo_receber
   set codigo_banco = 237, id_especie_cobranca = 4103, sequencial_conta_corrente = 4103, situacao = 'G'
 where sequencial_titulo_receber in (5101, 5102);
update trelm_fin.titulo_receber set codigo_indice = 2 where sequencial_titulo_receber = 5102
   and exists (select 1 from trelm_fin.indice where codigo_indice = 2);
update trelm_fin.titulo_receber
   set codigo_banco = 1, id_especie_cobranca = 4101, situacao = 'G'
 where sequencial_titulo_receber = 5103;

insert into trelm_fin.parametros (codigo_empresa, imprime_comprovante_entrega, imprime_boleto_laser, enviar_email_boleto)
select 4, 0, 0, 0 where not exists (select 1 from trelm_fin.parametros p where p.codigo_empresa = 4);
update trelm_fin.parametros set imprime_boleto_laser = 0 where codigo_empresa = 4;
update trelm_fin.banco set procedure_imprime_boleto = null where codigo_banco = 1;
