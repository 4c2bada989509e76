"""Texture painting by numpy: a mesh's triangles rasterised in UV space, so per-vertex values
(colours, positions) can be spread over its texture and procedural patterns drawn per texel;
value noise and cell noise in 3D; islands grown past their edges so filtering finds no seams.

Images are float arrays (height, width, channels), row 0 at the bottom like Blender's pixels.
"""
import numpy as np


def rasterise(uvs, values, size):
    """Interpolates values (per triangle corner: array (triangles, 3, channels)) over the
    triangles at uvs (triangles, 3, 2) into a (size, size, channels) image; also returns the
    mask of covered texels."""
    channels = values.shape[2]
    image = np.zeros((size, size, channels), dtype=np.float32)
    mask = np.zeros((size, size), dtype=bool)
    px = uvs * size - 0.5
    for tri in range(len(px)):
        a, b, c = px[tri]
        x0, y0 = np.floor(np.minimum(np.minimum(a, b), c)).astype(int)
        x1, y1 = np.ceil(np.maximum(np.maximum(a, b), c)).astype(int)
        x0, y0 = max(x0, 0), max(y0, 0)
        x1, y1 = min(x1, size - 1), min(y1, size - 1)
        if x1 < x0 or y1 < y0:
            continue
        xs, ys = np.meshgrid(np.arange(x0, x1 + 1), np.arange(y0, y1 + 1))
        v0, v1 = b - a, c - a
        d = v0[0] * v1[1] - v1[0] * v0[1]
        if abs(d) < 1e-12:
            continue
        qx, qy = xs - a[0], ys - a[1]
        w1 = (qx * v1[1] - v1[0] * qy) / d
        w2 = (v0[0] * qy - qx * v0[1]) / d
        w0 = 1 - w1 - w2
        inside = (w0 >= -0.02) & (w1 >= -0.02) & (w2 >= -0.02)
        if not inside.any():  # smaller than a texel: its centre's texel still gets its value
            cx, cy = np.clip(np.round((a + b + c) / 3).astype(int), 0, size - 1)
            image[cy, cx] = values[tri].mean(axis=0)
            mask[cy, cx] = True
            continue
        val = (w0[..., None] * values[tri, 0] + w1[..., None] * values[tri, 1] + w2[..., None] * values[tri, 2])
        yi, xi = ys[inside], xs[inside]
        image[yi, xi] = val[inside]
        mask[yi, xi] = True
    return image, mask


def grow(image, mask, steps=6):
    """Copies edge texels outward into uncovered ones, steps texels deep."""
    image, mask = image.copy(), mask.copy()
    for _ in range(steps):
        acc = np.zeros_like(image)
        count = np.zeros(mask.shape, dtype=np.float32)
        for dy, dx in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            m = np.roll(np.roll(mask, dy, 0), dx, 1)
            acc += np.roll(np.roll(image, dy, 0), dx, 1) * m[..., None]
            count += m
        fill = (~mask) & (count > 0)
        image[fill] = acc[fill] / count[fill][:, None]
        mask = mask | fill
    return image


def _hash(ix, iy, iz, seed):
    h = (ix * 374761393 + iy * 668265263 + iz * 2147483647 + seed * 144665) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def value_noise(p, seed=0):
    """Smooth noise in 0..1 at points p (n, 3)."""
    i = np.floor(p).astype(np.int64)
    f = p - i
    f = f * f * (3 - 2 * f)
    out = 0
    for dx in (0, 1):
        for dy in (0, 1):
            for dz in (0, 1):
                w = (f[:, 0] if dx else 1 - f[:, 0]) * (f[:, 1] if dy else 1 - f[:, 1]) * (f[:, 2] if dz else 1 - f[:, 2])
                out = out + w * _hash(i[:, 0] + dx, i[:, 1] + dy, i[:, 2] + dz, seed)
    return out


def fbm(p, octaves=4, seed=0):
    total, amp, norm = 0, 1.0, 0
    for o in range(octaves):
        total = total + value_noise(p * (2 ** o), seed + o) * amp
        norm += amp
        amp *= 0.5
    return total / norm


def cells(p, seed=0):
    """Distance from each point (n, 3) to the nearest of one random point per unit cell."""
    i = np.floor(p).astype(np.int64)
    best = np.full(len(p), 9.0)
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            for dz in (-1, 0, 1):
                c = i + np.array([dx, dy, dz])
                q = c + np.stack([_hash(c[:, 0], c[:, 1], c[:, 2], seed + k) for k in range(3)], axis=1)
                best = np.minimum(best, np.linalg.norm(p - q, axis=1))
    return best


def normal_map(height, mask, strength):
    """A tangent-space normal map (0..1 encoded) from a height image: slopes are taken only
    between texels of the same island (mask), so island edges do not read as ridges."""
    inner = mask & np.roll(mask, 1, 0) & np.roll(mask, -1, 0) & np.roll(mask, 1, 1) & np.roll(mask, -1, 1)
    dx = (np.roll(height, -1, 1) - np.roll(height, 1, 1)) * 0.5 * inner
    dy = (np.roll(height, -1, 0) - np.roll(height, 1, 0)) * 0.5 * inner
    n = np.stack([-dx * strength, -dy * strength, np.ones_like(height)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return grow(n * 0.5 + 0.5, mask)


def to_image(bpy, name, pixels, non_colour=False):
    """A Blender image holding pixels (h, w, 3 or 4)."""
    h, w = pixels.shape[:2]
    if pixels.shape[2] == 3:
        pixels = np.concatenate([pixels, np.ones((h, w, 1), dtype=np.float32)], axis=2)
    image = bpy.data.images.new(name, w, h)
    if non_colour:
        image.colorspace_settings.name = "Non-Color"
    image.pixels = np.clip(pixels, 0, 1).astype(np.float32).ravel()
    image.pack()
    return image
