-- The pieces of three characters of each patient's phonetic key as stored (NOMEFONETICO),
-- with the patient's name, kept with the patient by PACIENTE's triggers. The phonetic
-- search of the patient list walks the holders of one piece of the typed sound in the
-- order of their names, fetching the patients only until its list is full, instead of
-- reading every patient.
CREATE TABLE PACIENTEFONETICATRECHO (
    TRECHO VARCHAR(3) NOT NULL,
    PACIENTE INTEGER NOT NULL,
    A_NOME VARCHAR(50),
    CONSTRAINT PK_PACIENTEFONETICATRECHO PRIMARY KEY (TRECHO, PACIENTE)
);

CREATE INDEX PACIENTEFONETICATRECHO_PACIENTE ON PACIENTEFONETICATRECHO (PACIENTE);
CREATE INDEX PACIENTEFONETICATRECHO_NOME ON PACIENTEFONETICATRECHO (TRECHO, A_NOME);

-- Patients that existed before this table: their pieces, once.
INSERT INTO PACIENTEFONETICATRECHO (TRECHO, PACIENTE, A_NOME)
    SELECT T.TRECHO, P.CODIGOPAC, P.A_NOME FROM PACIENTE P CROSS JOIN TRECHOSDOTEXTO(P.NOMEFONETICO) T
     WHERE P.NOMEFONETICO IS NOT NULL;
