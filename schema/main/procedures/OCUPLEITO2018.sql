-- The beds of the day DATA and the attendances in them, for the inpatient kinds (types 3 and above):
-- an attendance holds its bed from its entry date until the day it leaves (a discharge
-- on DATA frees the bed that day); cancelled attendances hold none. One row per bed
-- and occupant. With SOMENTEOCUPADOS = 'S' only occupied beds are listed, otherwise
-- every active bed, CODIGOCPS empty where it is free.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE OCUPLEITO2018 (
    DATA DATE,
    SOMENTEOCUPADOS VARCHAR(1))
RETURNS (
    CODLEITO INTEGER,
    CODIGOCPS INTEGER,
    CODIGOPAC INTEGER)
AS
BEGIN
    FOR SELECT L.LEITO, C.CODIGOCPS, C.CODIGOPAC
          FROM LEITOS L
          LEFT JOIN CPS1 C ON (C.A_LEITO = L.LEITO AND C.CODIGOPLA >= 3
                AND CAST(C.A_DATAFAT AS DATE) <= :DATA
                AND (C.DATASAIDA IS NULL OR CAST(C.DATASAIDA AS DATE) > :DATA)
                AND C.A_SITUACAO IS DISTINCT FROM '7')
         WHERE L.A_ATIVO IS DISTINCT FROM 'N'
         ORDER BY L.LEITO, C.CODIGOCPS
          INTO :CODLEITO, :CODIGOCPS, :CODIGOPAC
    DO
    BEGIN
        IF (CODIGOCPS IS NOT NULL OR SOMENTEOCUPADOS IS DISTINCT FROM 'S') THEN
            SUSPEND;
    END
END^
SET TERM ; ^
