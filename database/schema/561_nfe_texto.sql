-- The NF-e text file for an outside emitter: one row per invoice holding the last one-invoice
-- text written for it (outgoing and incoming invoices apart).
create table if not exists trelm_mat.arquivo_texto_nfe (
  sequencial_nota_saida              numeric(15) not null,
  nfe                                text,
  data_criacao                       date,
  usuario_criacao                    varchar(4000),
  constraint pk_arquivo_texto_nfe primary key (sequencial_nota_saida)
);

create table if not exists trelm_mat.arquivo_texto_nfe_entrada (
  sequencial_nota_entrada            numeric(15) not null,
  nfe                                text,
  data_criacao                       date,
  usuario_criacao                    varchar(4000),
  constraint pk_arquivo_texto_nfe_entrada primary key (sequencial_nota_entrada)
);
