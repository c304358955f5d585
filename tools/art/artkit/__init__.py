"""The art kit generator: SVG pictures composed by code, in one cosy flat style."""
