-- The patient-days of the days DATA1 to DATA2 by ward: one row per day and occupied bed,
-- on the occupancy rule of OCUPACAOLEITOS at the end of each day (inpatient kinds, types
-- 3 and above).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PACIENTEDIA2 (
    DATA1 DATE,
    DATA2 DATE)
RETURNS (
    ALA INTEGER,
    DATA TIMESTAMP,
    CODIGOCPS INTEGER,
    LEITO INTEGER)
AS
DECLARE VARIABLE DIA DATE;
BEGIN
    DIA = DATA1;
    WHILE (DIA <= DATA2) DO
    BEGIN
        DATA = DIA;
        FOR SELECT A_ALA, CODIGOCPS, CODLEITO
              FROM OCUPACAOLEITOS(:DIA + TIME '23:59:59.9999', :DIA, 3, 32767, 'S')
              INTO :ALA, :CODIGOCPS, :LEITO
        DO
            SUSPEND;
        DIA = DIA + 1;
    END
END^
SET TERM ; ^
