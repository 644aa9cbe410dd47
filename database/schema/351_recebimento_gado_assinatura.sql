-- The signature check of a cattle receipt's documents (1: documents accepted).
create table if not exists trelm_pec.recebimento_gado_assinatura (
  id_recebimento_gado_assinatura   numeric(15) not null,
  documentacao_aceita              numeric(1),
  constraint pk_recebimento_gado_assinatura primary key (id_recebimento_gado_assinatura)
);
