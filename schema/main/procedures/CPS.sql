-- The account items of a patient's attendances, or of one attendance, one row per item,
-- with what billing reads of them: the attendance, its date, plan and invoice, the item's
-- code, kind, situation, professional, value, disallowance and charge flag.
-- The registry lists a patient's items: CPS(:CODIGOPAC). The account pages read one
-- attendance's items, its treatment periods' procedure items included: CPS(NULL, :CODIGOCPS); the second input is named after the items'
-- column that holds the attendance, because an input may not share the name of the
-- output CODIGOCPS.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CPS (
    CODIGOPAC INTEGER,
    CODIGOCPS2 INTEGER = NULL)
RETURNS (
    CODIGOCPS INTEGER,
    A_DATAFAT TIMESTAMP,
    CONVENIO INTEGER,
    FATURA INTEGER,
    INDICE INTEGER,
    CODIGOSERV INTEGER,
    DHE VARCHAR(1),
    A_SITUACAO VARCHAR(1),
    A_MEDICOS INTEGER,
    GLOSATIPO SMALLINT,
    VALOR DOUBLE PRECISION,
    GLOSA DOUBLE PRECISION,
    COBRAR VARCHAR(1))
AS
BEGIN
    IF (CODIGOCPS2 IS NOT NULL) THEN
    BEGIN
        -- One attendance: its key reaches the items' index directly.
        FOR SELECT C1.CODIGOCPS, C1.A_DATAFAT, C1.CONVENIO, C1.FATURA, C2.INDICE, C2.CODIGOSERV, C2.DHE,
                   C2.A_SITUACAO, C2.A_MEDICOS, C2.GLOSATIPO, C2.VALOR, C2.GLOSA, C2.COBRAR
            FROM CPS2 C2
            INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = C2.CODIGOCPS2)
            WHERE C2.CODIGOCPS2 = :CODIGOCPS2
              AND (:CODIGOPAC IS NULL OR C1.CODIGOPAC = :CODIGOPAC)
            INTO :CODIGOCPS, :A_DATAFAT, :CONVENIO, :FATURA, :INDICE, :CODIGOSERV, :DHE, :A_SITUACAO, :A_MEDICOS,
                 :GLOSATIPO, :VALOR, :GLOSA, :COBRAR
        DO
            SUSPEND;
        -- An inpatient attendance keeps its items in the treatment periods.
        FOR SELECT C1.CODIGOCPS, C1.A_DATAFAT, C1.CONVENIO, C1.FATURA, I3.INTER3NO, I3.CODIGOSERV, I3.DHE,
                   I3.A_SITUACAO, I3.A_MEDICOS, I3.GLOSATIPO, I3.VALOR, I3.GLOSA, I3.COBRAR
            FROM INTER3 I3
            INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = I3.CODIGOINT)
            WHERE I3.CODIGOINT = :CODIGOCPS2
              AND (:CODIGOPAC IS NULL OR C1.CODIGOPAC = :CODIGOPAC)
            INTO :CODIGOCPS, :A_DATAFAT, :CONVENIO, :FATURA, :INDICE, :CODIGOSERV, :DHE, :A_SITUACAO, :A_MEDICOS,
                 :GLOSATIPO, :VALOR, :GLOSA, :COBRAR
        DO
            SUSPEND;
        EXIT;
    END
    FOR SELECT C1.CODIGOCPS, C1.A_DATAFAT, C1.CONVENIO, C1.FATURA, C2.INDICE, C2.CODIGOSERV, C2.DHE, C2.A_SITUACAO,
               C2.A_MEDICOS, C2.GLOSATIPO, C2.VALOR, C2.GLOSA, C2.COBRAR
        FROM CPS1 C1
        INNER JOIN CPS2 C2 ON (C2.CODIGOCPS2 = C1.CODIGOCPS)
        WHERE C1.CODIGOPAC = :CODIGOPAC
        INTO :CODIGOCPS, :A_DATAFAT, :CONVENIO, :FATURA, :INDICE, :CODIGOSERV, :DHE, :A_SITUACAO, :A_MEDICOS,
             :GLOSATIPO, :VALOR, :GLOSA, :COBRAR
    DO
        SUSPEND;
END^
SET TERM ; ^
