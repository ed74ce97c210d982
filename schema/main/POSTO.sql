-- Military ranks, listed by the professional registry of military installations.
CREATE TABLE POSTO (
    COD VARCHAR(2) NOT NULL,
    DESCR VARCHAR(40),
    CONSTRAINT PK_POSTO PRIMARY KEY (COD)
);

CREATE INDEX POSTO_DESCR ON POSTO (DESCR);
