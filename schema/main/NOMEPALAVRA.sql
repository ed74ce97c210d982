-- Every word of three or more characters that a patient's name holds or held, with a code
-- of its own: the partial search of the patient list finds the words holding a typed
-- word here and the patients holding those words in PACIENTEPALAVRAS. A word stays when
-- its last holder goes, so the table only grows, by the new words of new names.
CREATE TABLE NOMEPALAVRA (
    PALAVRA VARCHAR(50) NOT NULL,
    CODIGO INTEGER NOT NULL,
    CONSTRAINT PK_NOMEPALAVRA PRIMARY KEY (PALAVRA),
    CONSTRAINT UNQ_NOMEPALAVRA_CODIGO UNIQUE (CODIGO)
);

CREATE SEQUENCE GEN_NOMEPALAVRA;

-- The words of the names that existed before this table, once.
INSERT INTO NOMEPALAVRA (PALAVRA, CODIGO)
    SELECT PALAVRA, NEXT VALUE FOR GEN_NOMEPALAVRA
      FROM (SELECT DISTINCT W.PALAVRA FROM PACIENTE P CROSS JOIN PALAVRASDONOME(P.A_NOME) W);
