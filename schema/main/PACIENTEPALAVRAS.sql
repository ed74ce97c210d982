-- Each patient's name as its words (PALAVRASPACIENTE), kept with the patient by
-- PACIENTE's triggers. The partial search of the patient list asks, for each typed word,
-- for the names holding one of the words that contain it: the engine joins those
-- conditions in its indexes and walks the names in their order (A_NOME, the name as
-- stored) fetching only the rows that meet them all, so a search for common surnames
-- reads the first names in order and one for rare ones reads only their holders. A name
-- the columns cannot hold whole (MAIS) keeps -1 in P6, which every search asks for.
-- Each column of words also has its holders in name order (Pn, A_NOME): when several
-- words are common together the list's first names are read a stretch of the alphabet
-- at a time, each word's holders in the stretch taken from those, without gathering
-- every holder of each word.
CREATE TABLE PACIENTEPALAVRAS (
    PACIENTE INTEGER NOT NULL,
    A_NOME VARCHAR(50),
    P1 INTEGER,
    P2 INTEGER,
    P3 INTEGER,
    P4 INTEGER,
    P5 INTEGER,
    P6 INTEGER,
    MAIS SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PACIENTEPALAVRAS PRIMARY KEY (PACIENTE)
);

CREATE INDEX PACIENTEPALAVRAS_A_NOME ON PACIENTEPALAVRAS (A_NOME);
CREATE INDEX PACIENTEPALAVRAS_P1 ON PACIENTEPALAVRAS (P1);
CREATE INDEX PACIENTEPALAVRAS_P2 ON PACIENTEPALAVRAS (P2);
CREATE INDEX PACIENTEPALAVRAS_P3 ON PACIENTEPALAVRAS (P3);
CREATE INDEX PACIENTEPALAVRAS_P4 ON PACIENTEPALAVRAS (P4);
CREATE INDEX PACIENTEPALAVRAS_P5 ON PACIENTEPALAVRAS (P5);
CREATE INDEX PACIENTEPALAVRAS_P6 ON PACIENTEPALAVRAS (P6);
CREATE INDEX PACIENTEPALAVRAS_P1_NOME ON PACIENTEPALAVRAS (P1, A_NOME);
CREATE INDEX PACIENTEPALAVRAS_P2_NOME ON PACIENTEPALAVRAS (P2, A_NOME);
CREATE INDEX PACIENTEPALAVRAS_P3_NOME ON PACIENTEPALAVRAS (P3, A_NOME);
CREATE INDEX PACIENTEPALAVRAS_P4_NOME ON PACIENTEPALAVRAS (P4, A_NOME);
CREATE INDEX PACIENTEPALAVRAS_P5_NOME ON PACIENTEPALAVRAS (P5, A_NOME);
CREATE INDEX PACIENTEPALAVRAS_P6_NOME ON PACIENTEPALAVRAS (P6, A_NOME);

-- Patients that existed before this table (their words are in NOMEPALAVRA already).
INSERT INTO PACIENTEPALAVRAS (PACIENTE, A_NOME, P1, P2, P3, P4, P5, P6, MAIS)
    SELECT P.CODIGOPAC, P.A_NOME, W.P1, W.P2, W.P3, W.P4, W.P5, W.P6, W.MAIS
      FROM PACIENTE P CROSS JOIN PALAVRASPACIENTE(P.A_NOME) W;
