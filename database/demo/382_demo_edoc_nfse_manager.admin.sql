-- The outside e-document manager's own table of NFS-e, which the NFS-e key dialog writes to
-- (run.sh points the setting TRELM_EDOCNFSE_SERVIDOR at this database): the RPS of the demo's
-- service note 3801, rejected at the manager until its key is typed in.
create table if not exists public."TspdNFSe" ("nrps" varchar(20), "nnota" varchar(20), "nprotocolo" varchar(200),
                                              "dtautorizacao" timestamp, "codverificacao" varchar(50),
                                              "situacao" varchar(20));
insert into public."TspdNFSe" ("nrps", "codverificacao", "situacao") values ('3801', 'X', 'REJEITADA');
grant select, update on public."TspdNFSe" to public;
