-- Hand-over rows: the host writes its connection parameters here before it hands its session
-- to the module, which reads and deletes them.
create table if not exists trelm.trelm_session (
  name     varchar(200) not null,
  c_value  varchar(4000),
  n_value  numeric
);
