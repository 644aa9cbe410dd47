-- The freight bills of the "CTe" tab carry the species a CT-e has everywhere else ("CTe"): the
-- window enables the manager's buttons for a ticked CT-e by it. The one in processing (34402) is
-- the one "Resolve" settles with the demo's e-document manager.
update trelm_fis.cte set especie = 'CTe' where id_cte in (34401, 34402, 34403);
