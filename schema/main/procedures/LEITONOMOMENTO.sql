-- The bed and ward of an admission's move in effect at a moment: the newest INTER4 row
-- whose start (DATA date + HORA time of day) is not after MOMENTO and whose bed is not 0.
-- No row when the admission had no such move.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE LEITONOMOMENTO (
    CODIGOINT INTEGER,
    MOMENTO TIMESTAMP)
RETURNS (
    LEITO SMALLINT,
    A_ALA SMALLINT,
    INTER4NO INTEGER)
AS
BEGIN
    FOR SELECT FIRST 1 I.LEITO, I.A_ALA, I.INTER4NO
          FROM INTER4 I
         WHERE I.CODIGOINT = :CODIGOINT AND I.LEITO IS NOT NULL AND I.LEITO <> 0
           AND CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) <= :MOMENTO
         ORDER BY CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) DESC,
                  I.INTER4NO DESC
          INTO :LEITO, :A_ALA, :INTER4NO
    DO
        SUSPEND;
END^
SET TERM ; ^
