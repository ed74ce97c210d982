-- How many other rules of the plan's code ranges (SERVCONVENIO) the range W_CODIGOAMB1 to
-- W_CODIGOAMB2 would meet: a rule counts when its range intersects the new one (codes
-- compared as text, both ends included). The row itself (W_INDICE) is left out.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CHECK_SERVCONVENIODUPLO (
    W_INDICE INTEGER,
    W_CONVENIO INTEGER,
    W_CODIGOAMB1 VARCHAR(8),
    W_CODIGOAMB2 VARCHAR(8))
RETURNS (
    QTDE INTEGER)
AS
BEGIN
    SELECT COUNT(*) FROM SERVCONVENIO S
    WHERE S.CONVENIO = :W_CONVENIO
      AND S.INDICE IS DISTINCT FROM :W_INDICE
      AND S.CODIGOAMB1 <= :W_CODIGOAMB2
      AND S.CODIGOAMB2 >= :W_CODIGOAMB1
    INTO :QTDE;
    SUSPEND;
END^
SET TERM ; ^
