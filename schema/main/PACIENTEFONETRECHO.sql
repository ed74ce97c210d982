-- The pieces of three characters of each patient's phonetic key as stored (NOMEFONETICO),
-- kept with the patient by PACIENTE's triggers: the phonetic search of the patient list
-- reads the few patients whose key holds a piece of the typed sound instead of every
-- patient.
CREATE TABLE PACIENTEFONETRECHO (
    TRECHO VARCHAR(3) NOT NULL,
    PACIENTE INTEGER NOT NULL,
    CONSTRAINT PK_PACIENTEFONETRECHO PRIMARY KEY (TRECHO, PACIENTE)
);

CREATE INDEX PACIENTEFONETRECHO_PACIENTE ON PACIENTEFONETRECHO (PACIENTE);

-- Patients that existed before this table: their pieces, once.
INSERT INTO PACIENTEFONETRECHO (TRECHO, PACIENTE)
    SELECT T.TRECHO, P.CODIGOPAC FROM PACIENTE P CROSS JOIN TRECHOSDOTEXTO(P.NOMEFONETICO) T
     WHERE P.NOMEFONETICO IS NOT NULL;
