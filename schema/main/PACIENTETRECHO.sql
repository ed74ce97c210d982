-- The pieces of three characters of each patient's name as stored (TRECHOSPACIENTE),
-- kept with the patient by PACIENTE's triggers: the partial search of the patient list
-- reads the few patients that hold a piece of the typed text instead of every patient.
CREATE TABLE PACIENTETRECHO (
    TRECHO VARCHAR(3) NOT NULL,
    PACIENTE INTEGER NOT NULL,
    CONSTRAINT PK_PACIENTETRECHO PRIMARY KEY (TRECHO, PACIENTE)
);

CREATE INDEX PACIENTETRECHO_PACIENTE ON PACIENTETRECHO (PACIENTE);

-- Patients that existed before this table: their pieces, once.
INSERT INTO PACIENTETRECHO (TRECHO, PACIENTE) SELECT TRECHO, CODIGOPAC FROM TRECHOSPACIENTE(NULL);
