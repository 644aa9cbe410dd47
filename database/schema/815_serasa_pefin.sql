-- Negative-credit (PEFIN) notices: the remittance that carries them and which receivables each
-- notice covers.
create table if not exists trelm_fin.serasa_pefin (
  id_serasa_pefin                  numeric(15) not null,
  numero_remessa                   numeric(15),
  data_fechamento                  date,
  usuario_fechamento               varchar(64),
  constraint pk_serasa_pefin primary key (id_serasa_pefin)
);

create table if not exists trelm_fin.serasa_pefin_item_documento (
  id_serasa_pefin_item             numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  constraint pk_serasa_pefin_item_documento primary key (id_serasa_pefin_item, sequencial_titulo_receber)
);
create index if not exists ix_serasa_pefin_item_documento_titulo on trelm_fin.serasa_pefin_item_documento (sequencial_titulo_receber);
