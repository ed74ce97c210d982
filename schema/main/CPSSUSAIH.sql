-- The AIH (SUS admission authorization) numbers issued for an attendance.
CREATE TABLE CPSSUSAIH (
    CODIGOCPS INTEGER NOT NULL,
    AIH_NUM_AIH VARCHAR(13),
    CONSTRAINT PK_CPSSUSAIH PRIMARY KEY (CODIGOCPS)
);
