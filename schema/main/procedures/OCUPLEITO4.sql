-- The beds of the day DATA and the attendances in them, for elective and emergency
-- attendances (types 1 and 2; installations with leitoemergencia = 'S' place them in
-- beds), on the rule of OCUPACAOLEITOS with the end of that day as the moment: a patient moved to another bed
-- no longer holds the one left. With SOMENTEOCUPADOS = 'S' only occupied beds are
-- listed, otherwise every active bed, CODIGOCPS empty where it is free.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE OCUPLEITO4 (
    DATA DATE,
    SOMENTEOCUPADOS VARCHAR(1))
RETURNS (
    CODLEITO INTEGER,
    CODIGOCPS INTEGER,
    CODIGOPAC INTEGER,
    CORONAVIRUS VARCHAR(1))
AS
BEGIN
    FOR SELECT CODLEITO, CODIGOCPS, CODIGOPAC, CORONAVIRUS
          FROM OCUPACAOLEITOS(:DATA + TIME '23:59:59.9999', :DATA, 1, 2, :SOMENTEOCUPADOS)
          INTO :CODLEITO, :CODIGOCPS, :CODIGOPAC, :CORONAVIRUS
    DO
        SUSPEND;
END^
SET TERM ; ^
