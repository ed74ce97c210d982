-- The patient-day census of the days DATA1 to DATA2, one row per stay and kind: the stays
-- present when the period began ("Admitidos Anteriormente", on DATA1), those admitted in
-- it ("Admitidos", on the admission day), those discharged in it ("Altas", on the
-- discharge day), and one "Pacientes Dia" row for every day a stay ends in the hospital
-- (admitted by that day and not discharged on or before it, as the bed occupancy counts
-- it). LEITO is the bed in effect at the end of the row's day (LEITONOMOMENTO), or the
-- attendance's own bed without a move. Inpatient kinds (types 3 and above), not cancelled.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PACIENTEDIA (
    DATA1 DATE,
    DATA2 DATE)
RETURNS (
    CODIGOCPS INTEGER,
    DATAENTRADA TIMESTAMP,
    HORAENTRADA TIMESTAMP,
    DATAALTA TIMESTAMP,
    CONVENIO INTEGER,
    NOMECONVENIO VARCHAR(40),
    CID VARCHAR(4),
    CODIGOPAC INTEGER,
    PACIENTENOME VARCHAR(60),
    LEITO INTEGER,
    TIPO VARCHAR(25),
    TIPOATEND VARCHAR(1),
    SEXO VARCHAR(1),
    DATA TIMESTAMP,
    MEDRESP INTEGER,
    TIPOALTATISS VARCHAR(2),
    NASC TIMESTAMP)
AS
DECLARE VARIABLE LEITOCPS INTEGER;
DECLARE VARIABLE DIA DATE;
DECLARE VARIABLE ENTRADA DATE;
DECLARE VARIABLE SAIDA DATE;
DECLARE VARIABLE ULTIMO DATE;
BEGIN
    FOR SELECT C.CODIGOCPS, C.A_DATAFAT, C.A_HORA, C.DATASAIDA, C.CONVENIO, V.A_NOME, C.A_CID, C.CODIGOPAC,
               P.A_NOME, C.A_LEITO, C.TIPOATEND1, P.SEXO, C.MEDRESP, C.TIPOALTATISS, P.NASC
          FROM CPS1 C
          LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)
          LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)
         WHERE C.CODIGOPLA >= 3
           AND C.A_SITUACAO IS DISTINCT FROM '7'
           AND CAST(C.A_DATAFAT AS DATE) <= :DATA2
           AND (C.DATASAIDA IS NULL OR CAST(C.DATASAIDA AS DATE) >= :DATA1)
          INTO :CODIGOCPS, :DATAENTRADA, :HORAENTRADA, :DATAALTA, :CONVENIO, :NOMECONVENIO, :CID, :CODIGOPAC,
               :PACIENTENOME, :LEITOCPS, :TIPOATEND, :SEXO, :MEDRESP, :TIPOALTATISS, :NASC
    DO
    BEGIN
        ENTRADA = CAST(DATAENTRADA AS DATE);
        SAIDA = CAST(DATAALTA AS DATE);

        IF (ENTRADA < DATA1) THEN
        BEGIN
            TIPO = 'Admitidos Anteriormente';
            DIA = DATA1;
        END
        ELSE
        BEGIN
            TIPO = 'Admitidos';
            DIA = ENTRADA;
        END
        DATA = DIA;
        LEITO = NULL;
        SELECT LEITO FROM LEITONOMOMENTO(:CODIGOCPS, :DIA + TIME '23:59:59.9999') INTO :LEITO;
        LEITO = COALESCE(LEITO, LEITOCPS);
        SUSPEND;

        IF (SAIDA IS NOT NULL AND SAIDA <= DATA2) THEN
        BEGIN
            TIPO = 'Altas';
            DATA = SAIDA;
            LEITO = NULL;
            SELECT LEITO FROM LEITONOMOMENTO(:CODIGOCPS, :SAIDA + TIME '23:59:59.9999') INTO :LEITO;
            LEITO = COALESCE(LEITO, LEITOCPS);
            SUSPEND;
        END

        -- Patient-days: every day the stay ends in the hospital.
        TIPO = 'Pacientes Dia';
        DIA = MAXVALUE(ENTRADA, DATA1);
        ULTIMO = DATA2;
        IF (SAIDA IS NOT NULL AND SAIDA - 1 < ULTIMO) THEN
            ULTIMO = SAIDA - 1;
        WHILE (DIA <= ULTIMO) DO
        BEGIN
            DATA = DIA;
            LEITO = NULL;
            SELECT LEITO FROM LEITONOMOMENTO(:CODIGOCPS, :DIA + TIME '23:59:59.9999') INTO :LEITO;
            LEITO = COALESCE(LEITO, LEITOCPS);
            SUSPEND;
            DIA = DIA + 1;
        END
    END
END^
SET TERM ; ^
