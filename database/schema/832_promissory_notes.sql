-- The settled titles a promissory note refers to: bank receipts linked to the note's title.
create table if not exists trelm_fin.link_recebimento_nota (
  sequencial_titulo_receber  numeric(15) not null,
  id_recebimento_titulo      numeric(15) not null,
  constraint pk_link_recebimento_nota primary key (sequencial_titulo_receber, id_recebimento_titulo)
);
grant select, insert, update, delete on trelm_fin.link_recebimento_nota to trelm_user;
